/*
 * Carries one tab of an online sheet into the matching source sheet. The settings loaded from file
 * give the address, Download fetches its CSV text, and Apply parses that text, cuts out the data
 * rows and merges them into a SheetSourceEdit. Nothing here writes to disk: the merged sheet stays
 * in the edit until the caller commits it. Callers check the host before they download, because
 * Download itself takes the address as given.
 */
#include "tools/SheetSync.h"

#include "data/ConfigRewardRanking.h"
#include "data/ConfigTryHeroNew.h"
#include "engine/core/Json.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "tools/SheetFill.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace {

// A missing name and a value that does not convert to V give different messages. The conversion
// reports a mismatch by throwing, which is turned into a plain false here.
template <typename V>
bool ReadSetting(const engine::Json& j, const char* name, V& out, std::string& error) {
    if (!j.contains(name)) {
        error = std::string("setting \"") + name + "\" is missing";
        return false;
    }
    try {
        out = j[name].get<V>();
    } catch (const std::exception&) {
        error = std::string("setting \"") + name + "\" has the wrong type";
        return false;
    }
    return true;
}

// Removes carriage returns anywhere in the text, not just at its end, so line breaks inside a cell
// become plain newlines as well.
std::string WithoutCr(std::string s) {
    std::erase(s, '\r');
    return s;
}

// A record's value as the source sheet holds it.
std::string CellText(const engine::Json& v) {
    // Null becomes an empty cell and a string goes in without JSON quotes; other values are
    // written as their JSON text.
    if (v.is_null()) return {};
    if (v.is_string()) return v.get<std::string>();
    return engine::DumpJson(v);
}

// Merges in two phases: all checks on the download and on the source sheet come first, and
// edit.Put is the last step that can matter, so a false return leaves the edit as it was. `errors`
// is tested as a whole, so an entry already in it on the call also stops the merge.
template <typename Record>
bool ApplyTo(const char* cls, const std::string& sourceName, const std::vector<std::string>& copied,
             const CsvSheet& sheet, SheetSourceEdit& edit, std::vector<std::string>& errors,
             std::vector<std::string>& warnings, size_t& count) {
    CsvSheet data = SheetSync::DataRows(sheet, 0);
    // Every copied field must have its column: a missing one would blank that field in every
    // record (a wrong tab, a renamed header).
    for (const auto& name : copied) {
        bool found = false;
        if (!data.rows.empty())
            for (const auto& h : data.rows[0])
                if (engine::detail::Trim(h) == name) found = true;
        if (!found) errors.push_back(std::string("the sheet's header row has no column '") + name + "' of " + cls);
    }
    if (!errors.empty()) return false;
    SheetFillReport report;
    auto rows = SheetFill::Rows<Record>(data, "sheet", report);
    warnings.insert(warnings.end(), report.warnings.begin(), report.warnings.end());
    errors.insert(errors.end(), report.errors.begin(), report.errors.end());
    if (!errors.empty()) return false;
    // A header without data would otherwise count as a successful sync of zero records.
    if (rows.empty()) {
        errors.push_back("the sheet holds no records");
        return false;
    }
    std::string error;
    auto source = edit.Sheet(sourceName, error);
    if (!source) {
        errors.push_back(error);
        return false;
    }
    if (source->rows.empty()) {
        errors.push_back(sourceName + ": has no header row");
        return false;
    }
    // Record i of the sheet is data row i of the source; columns the sheet does not own stay.
    std::vector<std::string>& header = source->rows[0];
    // columns[k] is the place of copied[k] in the source header, so the two sheets may order their
    // columns differently. A field the source lacks gets a new column at the end: with 5 headers,
    // the first such field gets index 5.
    std::vector<size_t> columns;
    for (const auto& name : copied) {
        size_t c = 0;
        while (c < header.size() && engine::detail::Trim(header[c]) != name) ++c;
        if (c == header.size()) header.push_back(name);
        columns.push_back(c);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // The trip through Record and back gives each value the form its field type writes,
        // whatever way the online sheet spelled it.
        Record fresh{};
        engine::FromJson(rows[i], fresh);
        const engine::Json typed = engine::ToJson(fresh);
        // Appending a row can move the rows in memory and leave `header` dangling, which is why
        // the width below is read from source->rows[0] again and `row` is taken only after this.
        if (source->rows.size() <= i + 1) source->rows.emplace_back();
        std::vector<std::string>& row = source->rows[i + 1];
        // New rows are empty, and older ones may be shorter than a header that has just grown;
        // both must reach full width before they are indexed by column.
        if (row.size() < source->rows[0].size()) row.resize(source->rows[0].size());
        for (size_t k = 0; k < copied.size(); ++k)
            row[columns[k]] = CellText(typed.contains(copied[k]) ? typed[copied[k]] : engine::Json());
    }
    edit.Put(sourceName, *source);
    count = rows.size();
    return true;
}

}  // namespace

namespace {

std::optional<engine::Json> ReadSettingsFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    auto j = engine::ParseJson(ss.str());
    // Settings are looked up by name, so a file holding a list or a bare value is refused here.
    if (!j || !j->is_object()) {
        error = file.string() + ": not a JSON object";
        return std::nullopt;
    }
    return j;
}

}  // namespace

bool BossEventSheet::Load(const std::filesystem::path& file, BossEventSheet& out, std::string& error) {
    const auto j = ReadSettingsFile(file, error);
    if (!j) return false;
    if (!ReadSetting(*j, "sheet_workbook_boss", out.workbook, error) || !ReadSetting(*j, "sheet_tab_bossevent", out.tab, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

// Reading stops at the first setting that fails, and the message names it; `out` may then be
// partly filled. Trailing slashes are cut from the host because the address builders add their
// own.
bool SheetSyncSettings::Load(const std::filesystem::path& file, SheetSyncSettings& out, std::string& error) {
    const auto j = ReadSettingsFile(file, error);
    if (!j) return false;
    if (!ReadSetting(*j, "sheet_host", out.host, error) || !ReadSetting(*j, "sheet_workbook", out.workbook, error) ||
        !ReadSetting(*j, "sheet_tab_ranking", out.rankingTab, error) ||
        !ReadSetting(*j, "sheet_tab_tryhero", out.tryHeroTab, error) || !ReadSetting(*j, "sheet_key", out.key, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    while (!out.host.empty() && out.host.back() == '/') out.host.pop_back();
    return true;
}

// The result contains the access key, so it must not be printed or logged. Workbook and key are
// percent-encoded to keep characters such as '&' from splitting the query.
std::string SheetSync::CsvUrl(const SheetSyncSettings& s, int tab) {
    return s.host + "/spreadsheet/ccc?key=" + engine::Url::PercentEncode(s.workbook) +
           "&usp=sharing&output=csv&id=" + engine::Url::PercentEncode(s.key) + "&gid=" + std::to_string(tab);
}

// Leaves the key out, so this address can be shown to the user.
std::string SheetSync::EditUrl(const SheetSyncSettings& s, int tab) {
    return s.host + "/spreadsheets/d/" + engine::Url::PercentEncode(s.workbook) + "/edit#gid=" + std::to_string(tab);
}

std::string SheetSync::BossEventEditUrl(const SheetSyncSettings& s, const BossEventSheet& boss) {
    return s.host + "/spreadsheets/d/" + engine::Url::PercentEncode(boss.workbook) + "/edit?pli=1#gid=" +
           std::to_string(boss.tab);
}

// The added slash closes the host part, so the check sees the host as it will stand once a path
// follows it.
bool SheetSync::HostAllowed(const std::string& host) { return engine::Url::IsHttpsOrLoopback(host + "/"); }

bool SheetSync::Download(const std::string& url, double timeoutSeconds, std::string& text, std::string& error,
                         const std::function<void(const std::string&)>& progress) {
    // Send hands back an operation that finishes while the loop below waits and polls. The steady
    // clock keeps the time limit independent of changes to the system time.
    auto op = engine::Http::Send(engine::HttpRequest::Get(url));
    const auto start = std::chrono::steady_clock::now();
    auto lastNote = start;
    while (!op->isDone()) {
        engine::Http::WaitForActivity(50);
        engine::Http::Poll();
        const auto now = std::chrono::steady_clock::now();
        if (now - start >= std::chrono::duration<double>(timeoutSeconds)) {
            op->Abort();
            engine::Http::Poll();
            error = "Time out!";
            return false;
        }
        // An empty callback is the default and calling it would throw, so it is tested first.
        // Notes come at least one second apart.
        if (progress && now - lastNote >= std::chrono::seconds(1)) {
            lastNote = now;
            progress("Wait for getting data...");
        }
    }
    if (op->result() != engine::HttpResult::Success) {
        // An HTTP status says most and comes first, for example 404 gives "the sheet host answered
        // 404"; without one the transport's own error is used, then a general text.
        error = op->responseCode() > 0 ? "the sheet host answered " + std::to_string(op->responseCode())
                                       : (op->hasError() ? op->error() : "the download failed");
        return false;
    }
    text = op->text();
    return true;
}

// With start 0, row 0 is the header and row 1 is skipped. If rows 2 and 3 are filled, row 4 has an
// empty first cell and row 5 is filled, the result is the header plus rows 2 and 3. A start past
// the end gives a sheet without rows.
CsvSheet SheetSync::DataRows(const CsvSheet& sheet, size_t start) {
    CsvSheet out;
    if (start >= sheet.rows.size()) return out;
    out.rows.push_back(sheet.rows[start]);
    for (auto& h : out.rows[0]) h = WithoutCr(h);
    for (size_t r = start + 2; r < sheet.rows.size(); ++r) {
        if (sheet.Cell(r, 0).empty()) break;
        auto row = sheet.rows[r];
        for (auto& c : row) c = WithoutCr(c);
        out.rows.push_back(std::move(row));
    }
    return out;
}

const char* SheetSync::SourceSheet(Table table) {
    return table == Table::Ranking ? "ConfigRewardRanking.csv" : "ConfigTryHeroNew.csv";
}

bool SheetSync::Apply(Table table, const std::string& csv, SheetSourceEdit& edit, std::vector<std::string>& errors,
                      std::vector<std::string>& warnings, size_t& count) {
    std::string parseError;
    auto sheet = CsvSheet::Parse(csv, &parseError);
    if (!sheet) {
        errors.push_back("the download is not a readable sheet: " + parseError);
        return false;
    }
    // The name list does two jobs: each name must be a column of the download, and it is a column
    // overwritten in the source. Adding a name therefore makes that column mandatory online.
    if (table == Table::Ranking)
        return ApplyTo<RewardRankingRecord>(
            "ConfigRewardRanking", SourceSheet(table),
            {"id", "rankGetReward", "typeRewardLeaderBoard", "rankReward", "typeReward", "typeBooster", "amountReward"},
            *sheet, edit, errors, warnings, count);
    // The video clip and the trial flag are authored in the source sheet only.
    return ApplyTo<TryHeroNewRecord>("ConfigTryHeroNew", SourceSheet(table),
                                     {"id", "indexCharacterA", "indexCharacterB", "animationIdle"}, *sheet, edit,
                                     errors, warnings, count);
}
