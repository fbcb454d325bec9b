// Converts the authored sheets of resources-src/ into the packaged tables of resources/.
//   sheet2json [--src DIR] [--out DIR] [--check]
// With --check nothing is written; the exit code is 1 when a packaged file differs from the
// conversion (or is missing), so CI can tell stale tables.
#include "data/DataAssets.h"
#include "engine/core/Debug.h"
#include "tools/SheetConverter.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    CLI::App app{"Convert the authored sheets into packaged tables"};
    std::string src = std::string(FUSECLASH_SOURCE_DIR) + "/resources-src";
    std::string out = std::string(FUSECLASH_SOURCE_DIR) + "/resources";
    bool check = false;
    app.add_option("--src", src, "folder of manifest.json and the sheets");
    app.add_option("--out", out, "resource root to write");
    app.add_flag("--check", check, "compare with the packaged files instead of writing");
    CLI11_PARSE(app, argc, argv);

    engine::Debug::SetLevel(engine::LogLevel::Off);
    DataAssets::RegisterLoaders();
    auto result = SheetConverter::Convert(src);
    for (const auto& w : result.warnings) std::cerr << "warning: " << w << "\n";
    for (const auto& e : result.errors) std::cerr << "error: " << e << "\n";
    if (!result.ok()) return 2;

    int differing = 0;
    for (const auto& [path, text] : result.files) {
        const std::filesystem::path file = std::filesystem::path(out) / (path + ".json");
        std::string current;
        {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream ss;
            if (in) ss << in.rdbuf();
            current = ss.str();
        }
        if (current == text) continue;
        ++differing;
        if (check) {
            std::cerr << "stale: " << file.string() << "\n";
            continue;
        }
        std::filesystem::create_directories(file.parent_path());
        std::ofstream o(file, std::ios::binary | std::ios::trunc);
        o << text;
        std::cout << "wrote " << file.string() << "\n";
    }
    std::cout << result.files.size() << " assets, " << differing << (check ? " stale" : " written") << "\n";
    return check && differing > 0 ? 1 : 0;
}
