// Runs a fuzz target over files instead of libFuzzer: every file given, and every file under every
// directory given, is fed to LLVMFuzzerTestOneInput once. A missing path is noted and skipped, so
// a target without a seed corpus still passes. Used when not building with libFuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

bool Feed(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", file.string().c_str());
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    size_t fed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            std::vector<std::filesystem::path> files;
            for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
                if (it->is_regular_file(ec)) files.push_back(it->path());
            std::sort(files.begin(), files.end());  // the same order on every machine
            for (auto& f : files) fed += Feed(f) ? 1 : 0;
        } else if (std::filesystem::is_regular_file(path, ec)) {
            fed += Feed(path) ? 1 : 0;
        } else {
            std::printf("replay: %s does not exist; nothing to run from it\n", path.string().c_str());
        }
    }
    // Also the empty input, which every parser must take.
    LLVMFuzzerTestOneInput(nullptr, 0);
    std::printf("replay: %zu inputs ran\n", fed);
    return 0;
}
