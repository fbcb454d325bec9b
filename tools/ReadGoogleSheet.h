#pragma once
// Reads one tab of an online spreadsheet as comma-separated text for the authoring tools: the
// download (10 s at most, "Wait for getting data..." while it waits), the line and grid split of
// the sheet host's CSV, and records of a table's record type filled by matching the header row to
// field names. Nothing in the game calls it.
#include "engine/core/Debug.h"
#include "tools/SheetFill.h"
#include "tools/SheetSync.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ReadGoogleSheet {
public:
    using Rows = std::vector<std::vector<std::string>>;

    // The cells of one line: a cell is empty (before a comma or a line end), the text between
    // double quotes (doubled quotes kept as they are), or a run without comma and line break; each
    // is followed by an optional comma, so an empty field after a final comma gives no cell.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
    // The text split at every "\n" into lines of cells, as a grid one column and one row larger
    // than the text needs; every doubled double quote of a cell becomes one.
    static Rows SplitCsvGrid(std::string_view text);
    // The grid without its extra column and row.
    static Rows GetTable(std::string_view text);

    // Downloads a tab and calls back with its text, logging it; a failure or time-out is logged and
    // never calls back.
    static void LoadWebClient(const SheetSyncSettings& settings, int tab, const std::function<void(const std::string&)>& callBack);
    static void LoadWebClient3(const std::string& url, const std::function<void(const std::string&)>& callBack,
                               double timeoutSeconds = kTimeoutSeconds);
    static void GetTable(const SheetSyncSettings& settings, int tab, const std::function<void(const Rows&)>& callBack);

    // Records of type T from rows: the header is row `startIndex`, data rows begin two below it and
    // end at the first whose first cell is empty. `problems` receives the cells that do not fit and
    // the columns that name no field (those are ignored).
    template <typename T>
    static std::vector<T> Fill(const Rows& rows, size_t startIndex, std::vector<std::string>& problems);
    template <typename T>
    static void FillData2(const SheetSyncSettings& settings, int tab, const std::function<void(std::vector<T>)>& callBack,
                          size_t startIndex);

    static constexpr double kTimeoutSeconds = 10;
};

template <typename T>
std::vector<T> ReadGoogleSheet::Fill(const Rows& rows, size_t startIndex, std::vector<std::string>& problems) {
    CsvSheet sheet;
    sheet.rows = rows;
    SheetFillReport report;
    const auto records = SheetFill::Rows<T>(SheetSync::DataRows(sheet, startIndex), "sheet", report);
    problems.insert(problems.end(), report.warnings.begin(), report.warnings.end());
    problems.insert(problems.end(), report.errors.begin(), report.errors.end());
    std::vector<T> out;
    out.reserve(records.size());
    for (const engine::Json& j : records) {
        T record{};
        engine::FromJson(j, record);
        out.push_back(std::move(record));
    }
    return out;
}

template <typename T>
void ReadGoogleSheet::FillData2(const SheetSyncSettings& settings, int tab,
                                const std::function<void(std::vector<T>)>& callBack, size_t startIndex) {
    GetTable(settings, tab, [&](const Rows& rows) {
        std::vector<std::string> problems;
        std::vector<T> records = Fill<T>(rows, startIndex, problems);
        for (const std::string& p : problems) engine::Debug::LogWarning(p);
        if (callBack) callBack(std::move(records));
    });
}
