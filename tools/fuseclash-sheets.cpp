// Syncs the sheet-authored tables from the online spreadsheet.
//   fuseclash-sheets [--settings FILE] [--out DIR] sync ranking|tryhero
//   fuseclash-sheets [--settings FILE] open ranking|tryhero
// The settings file holds the host, the workbook id, the tab ids and the access key. A failed
// download or a sheet that does not fill the table leaves the packaged table as it was.
#include "engine/core/Debug.h"
#include "tools/SheetSync.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

int TabOf(const SheetSyncSettings& s, const std::string& table) {
    return table == "ranking" ? s.rankingTab : s.tryHeroTab;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Sync the sheet-authored tables from the spreadsheet"};
    std::string settingsFile = std::string(FUSECLASH_SOURCE_DIR) + "/resources-src/sheets.json";
    std::string out = std::string(FUSECLASH_SOURCE_DIR) + "/resources";
    double timeout = 10;
    app.add_option("--settings", settingsFile, "authoring settings (host, workbook, tabs, access key)");
    app.add_option("--out", out, "resource root holding the packaged tables");
    app.add_option("--timeout", timeout, "seconds to wait for the download")->check(CLI::PositiveNumber);
    app.require_subcommand(1);
    std::string table;
    auto* sync = app.add_subcommand("sync", "download a sheet and rewrite its packaged table");
    sync->add_option("table", table, "ranking or tryhero")->required()->check(CLI::IsMember({"ranking", "tryhero"}));
    auto* open = app.add_subcommand("open", "print the sheet's edit address");
    open->add_option("table", table, "ranking or tryhero")->required()->check(CLI::IsMember({"ranking", "tryhero"}));
    CLI11_PARSE(app, argc, argv);

    engine::Debug::SetLevel(engine::LogLevel::Off);
    SheetSyncSettings settings;
    std::string error;
    if (!SheetSyncSettings::Load(settingsFile, settings, error)) {
        std::cerr << "error: " << error << "\n";
        return 2;
    }
    if (!SheetSync::HostAllowed(settings.host)) {
        std::cerr << "error: sheet_host must be https (plain http only to loopback)\n";
        return 2;
    }
    const int tab = TabOf(settings, table);
    if (open->parsed()) {
        std::cout << SheetSync::EditUrl(settings, tab) << "\n";
        return 0;
    }

    std::cout << "downloading " << table << " sheet (tab " << tab << ") from " << settings.host << "\n";
    std::string csv;
    if (!SheetSync::Download(SheetSync::CsvUrl(settings, tab), timeout, csv, error,
                             [](const std::string& note) { std::cout << note << "\n"; })) {
        std::cerr << "error: " << error << "; nothing changed\n";
        return 1;
    }
    const std::filesystem::path file = std::filesystem::path(out) / "DataTable" /
                                       (table == "ranking" ? "ConfigRewardRanking.json" : "ConfigTryHeroNew.json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "error: " << file.string() << ": cannot be read; nothing changed\n";
        return 1;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string text;
    std::vector<std::string> errors, warnings;
    size_t count = 0;
    const bool ok = SheetSync::Apply(table == "ranking" ? SheetSync::Table::Ranking : SheetSync::Table::TryHero, csv,
                                     ss.str(), text, errors, warnings, count);
    for (const auto& w : warnings) std::cerr << "warning: " << w << "\n";
    for (const auto& e : errors) std::cerr << "error: " << e << "\n";
    if (!ok) {
        std::cerr << file.string() << " left unchanged\n";
        return 1;
    }
    if (text == ss.str()) {
        std::cout << count << " records, " << file.string() << " already up to date\n";
        return 0;
    }
    if (!SheetSync::WriteAtomically(file, text, error)) {
        std::cerr << "error: " << error << "\n";
        return 1;
    }
    std::cout << count << " records, wrote " << file.string() << "\n";
    return 0;
}
