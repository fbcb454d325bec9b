// Authoring commands for the sheet-authored tables.
//   fuseclash-sheets [--settings FILE] [--src DIR] [--out DIR] sync ranking|tryhero
//   fuseclash-sheets [--settings FILE] open ranking|tryhero|bossevent
//   fuseclash-sheets [--src DIR] [--out DIR] update-avatars FOLDER
//   fuseclash-sheets capture --out DIR
// The settings file holds the host, the workbook id, the tab ids and the access key. Every change
// goes into the source sheets of resources-src/ and the packaged tables converted from them; a
// failed download, a sheet that does not fill the table or a conversion error changes nothing.
#include "engine/core/Debug.h"
#include "tools/AvatarCapture.h"
#include "tools/AvatarImport.h"
#include "tools/SheetSync.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// Anything but "ranking" gets the trial-hero tab, so "bossevent" has to be dealt with before this
// is called.
int TabOf(const SheetSyncSettings& s, const std::string& table) {
    return table == "ranking" ? s.rankingTab : s.tryHeroTab;
}

// Goes to the error stream, which keeps standard output for results such as the printed edit
// address.
void PrintAll(const char* what, const std::vector<std::string>& lines) {
    for (const auto& line : lines) std::cerr << what << ": " << line << "\n";
}

// Converts and writes the edited sources; 0 when it worked.
int Commit(const SheetSourceEdit& edit, size_t count, const char* unit) {
    const SheetSourceEdit::Outcome outcome = edit.Commit();
    PrintAll("warning", outcome.warnings);
    PrintAll("error", outcome.errors);
    // Files are replaced one at a time, so a failure can come after some of them. An empty
    // `written` means that the conversion or the very first write failed.
    if (!outcome.ok()) {
        std::cerr << (outcome.written.empty() ? "nothing changed\n" : "stopped after writing the files below\n");
        for (const auto& file : outcome.written) std::cerr << "  " << file.string() << "\n";
        return 1;
    }
    // Files whose text already matches are not rewritten, so a repeated sync ends here and still
    // succeeds. `count` is the number of items handled, not of changes.
    if (outcome.written.empty()) {
        std::cout << count << " " << unit << ", already up to date\n";
        return 0;
    }
    std::cout << count << " " << unit << ", wrote:\n";
    for (const auto& file : outcome.written) std::cout << "  " << file.string() << "\n";
    return 0;
}

}  // namespace

// Exit code 2 stands for unusable settings or a refused avatar import, 1 for a failed capture,
// download, merge or commit. Errors in the arguments return through CLI11_PARSE with that
// library's own codes.
int main(int argc, char** argv) {
    CLI::App app{"Authoring commands for the sheet-authored tables"};
    std::string settingsFile = std::string(FUSECLASH_SOURCE_DIR) + "/resources-src/sheets.json";
    std::string src = std::string(FUSECLASH_SOURCE_DIR) + "/resources-src";
    std::string out = std::string(FUSECLASH_SOURCE_DIR) + "/resources";
    double timeout = 10;
    app.add_option("--settings", settingsFile, "authoring settings (host, workbook, tabs, access key)");
    app.add_option("--src", src, "folder of the source sheets and manifest.json");
    app.add_option("--out", out, "resource root holding the packaged tables");
    app.add_option("--timeout", timeout, "seconds to wait for the download")->check(CLI::PositiveNumber);
    app.require_subcommand(1);
    // Shared by `sync` and `open`; exactly one subcommand is accepted per run, so they cannot
    // overwrite each other's value.
    std::string table;
    auto* sync = app.add_subcommand("sync", "download a sheet into its source sheet and packaged table");
    sync->add_option("table", table, "ranking or tryhero")->required()->check(CLI::IsMember({"ranking", "tryhero"}));
    auto* open = app.add_subcommand("open", "print the sheet's edit address");
    open->add_option("table", table, "ranking, tryhero or bossevent")
        ->required()
        ->check(CLI::IsMember({"ranking", "tryhero", "bossevent"}));
    std::string folder;
    auto* avatars = app.add_subcommand("update-avatars", "fill the fighters' first-skin avatars from a sprite folder");
    avatars->add_option("folder", folder, "folder of AVATA_<asset>.png and AVATA_<asset>_1.png images")->required();
    std::string captureOut;
    auto* capture = app.add_subcommand("capture", "write every fighter's avatar for each of its skins as PNG files");
    // Has the same name as the general --out, but given after `capture` it fills captureOut and
    // leaves the resource root alone.
    capture->add_option("--out", captureOut, "folder the AVATAR_<model>[_n|_NOEL].png files go to")->required();
    CLI11_PARSE(app, argc, argv);

    // Handled before the rest because it uses neither the source sheets nor the settings file. It
    // also runs before the log level is turned off.
    if (capture->parsed()) {
        const AvatarCapture::Result result = AvatarCapture::Run(captureOut);
        // A skipped avatar is reported without making the run fail.
        for (const auto& line : result.skipped) std::cerr << "skipped: " << line << "\n";
        if (!result.ok()) {
            std::cerr << "error: " << result.error << "\n";
            return 1;
        }
        std::cout << result.written.size() << " avatars written to " << captureOut << "\n";
        return 0;
    }

    engine::Debug::SetLevel(engine::LogLevel::Off);
    // Creating the edit reads no files. The import or the sync fills it, and Commit writes it out.
    SheetSourceEdit edit(src, out);
    if (avatars->parsed()) {
        AvatarImport::Report report;
        const bool ok = AvatarImport::Apply(folder, edit, report);
        PrintAll("warning", report.warnings);
        PrintAll("error", report.errors);
        if (!ok) {
            std::cerr << "nothing changed\n";
            return 2;
        }
        return Commit(edit, report.skinsFilled, "first skins filled");
    }

    // The avatar import has returned by now, so it works without a settings file; `sync` and
    // `open` both need one.
    SheetSyncSettings settings;
    std::string error;
    if (!SheetSyncSettings::Load(settingsFile, settings, error)) {
        std::cerr << "error: " << error << "\n";
        return 2;
    }
    // Comes before any address is built, since the download address carries the access key and
    // must not go to a host that fails this check.
    if (!SheetSync::HostAllowed(settings.host)) {
        std::cerr << "error: sheet_host must be https (plain http only to loopback)\n";
        return 2;
    }
    // This sheet has its own workbook and tab, so it must branch off before TabOf. Its settings
    // are loaded only here, and the other commands work without them.
    if (open->parsed() && table == "bossevent") {
        BossEventSheet boss;
        if (!BossEventSheet::Load(settingsFile, boss, error)) {
            std::cerr << "error: " << error << "\n";
            return 2;
        }
        std::cout << SheetSync::BossEventEditUrl(settings, boss) << "\n";
        return 0;
    }
    const int tab = TabOf(settings, table);
    if (open->parsed()) {
        std::cout << SheetSync::EditUrl(settings, tab) << "\n";
        return 0;
    }

    // Names the table, tab and host instead of the full address, which would reveal the key.
    std::cout << "downloading " << table << " sheet (tab " << tab << ") from " << settings.host << "\n";
    std::string csv;
    if (!SheetSync::Download(SheetSync::CsvUrl(settings, tab), timeout, csv, error,
                             [](const std::string& note) { std::cout << note << "\n"; })) {
        std::cerr << "error: " << error << "; nothing changed\n";
        return 1;
    }
    std::vector<std::string> errors, warnings;
    size_t count = 0;
    const bool ok = SheetSync::Apply(table == "ranking" ? SheetSync::Table::Ranking : SheetSync::Table::TryHero, csv,
                                     edit, errors, warnings, count);
    // Warnings are printed even when the merge failed, as an ignored column can explain a missing
    // one.
    PrintAll("warning", warnings);
    PrintAll("error", errors);
    if (!ok) {
        std::cerr << "nothing changed\n";
        return 1;
    }
    // `count` is the number of records in the download, so an unchanged table of 40 records prints
    // "40 records, already up to date".
    return Commit(edit, count, "records");
}
