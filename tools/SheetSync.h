#pragma once
// Syncs the ranking-reward and trial-hero tables from their online sheets: downloads a tab as CSV,
// fills records from the header row (data starts two rows below it and ends at the first row whose
// first cell is empty), and copies them into the table's source sheet, from which the packaged
// table is converted. The host, workbook, tab ids and access key come from the authoring settings;
// the key is never printed.
#include "data/CsvSheet.h"
#include "tools/SheetSourceEdit.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct SheetSyncSettings {
    std::string host;      // "https://sheets.example"; plain http only to loopback
    std::string workbook;  // document id of the workbook
    int rankingTab = 0;
    int tryHeroTab = 0;
    std::string key;  // access key; never logged

    // Reads the settings file ("sheet_host", "sheet_workbook", "sheet_tab_ranking",
    // "sheet_tab_tryhero", "sheet_key").
    static bool Load(const std::filesystem::path& file, SheetSyncSettings& out, std::string& error);
};

// The boss-event sheet, in a workbook of its own: the optional settings "sheet_workbook_boss" and
// "sheet_tab_bossevent" of the same file.
struct BossEventSheet {
    std::string workbook;
    int tab = -1;

    // False (with `error`) when either is missing or of the wrong type.
    static bool Load(const std::filesystem::path& file, BossEventSheet& out, std::string& error);
};

class SheetSync {
public:
    enum class Table { Ranking, TryHero };

    static std::string CsvUrl(const SheetSyncSettings& s, int tab);
    static std::string EditUrl(const SheetSyncSettings& s, int tab);
    // The boss-event sheet's edit page.
    static std::string BossEventEditUrl(const SheetSyncSettings& s, const BossEventSheet& boss);
    // The host is https, or http to a loopback address.
    static bool HostAllowed(const std::string& host);
    // Blocking GET through the engine's HTTP layer; false with a message on timeout or failure.
    // `progress` receives the wait messages.
    static bool Download(const std::string& url, double timeoutSeconds, std::string& text, std::string& error,
                         const std::function<void(const std::string&)>& progress = {});
    // The header row `start` and the data rows from start + 2 up to the first with an empty first cell.
    static CsvSheet DataRows(const CsvSheet& sheet, size_t start);
    // The source sheet of resources-src/ the table is converted from.
    static const char* SourceSheet(Table table);
    // Fills the sheet's records and copies them into the table's source sheet in `edit` (record i
    // into data row i, rows beyond the source appended; columns the sheet does not own stay).
    // Nothing is put when any cell does not fit or the sheet holds no usable header.
    static bool Apply(Table table, const std::string& csv, SheetSourceEdit& edit, std::vector<std::string>& errors,
                      std::vector<std::string>& warnings, size_t& count);
};
