#include "tools/SheetSync.h"

#include "data/ConfigRewardRanking.h"
#include "data/ConfigTryHeroNew.h"
#include "data/DataAssets.h"
#include "engine/core/Json.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "tools/SheetConverter.h"
#include "tools/SheetFill.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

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

std::string WithoutCr(std::string s) {
    std::erase(s, '\r');
    return s;
}

template <typename Config, typename Record, typename Copy>
bool ApplyTo(const char* cls, const std::vector<std::string>& copied, const CsvSheet& sheet,
             const std::string& packaged, std::string& out, std::vector<std::string>& errors,
             std::vector<std::string>& warnings, size_t& count, Copy copy) {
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
    if (rows.empty()) {
        errors.push_back("the sheet holds no records");
        return false;
    }
    auto json = engine::ParseJson(packaged);
    if (!json) {
        errors.push_back(std::string("the packaged ") + cls + " is not JSON");
        return false;
    }
    auto table = DataAssets::Read<Config>(*json, cls);
    if (!table) {
        errors.push_back(std::string("the packaged ") + cls + " does not read as " + cls);
        return false;
    }
    const size_t before = table->records.size();
    for (size_t i = 0; i < rows.size(); ++i) {
        Record fresh{};
        engine::FromJson(rows[i], fresh);
        if (i >= before) table->records.emplace_back();
        copy(table->records[i], fresh);
    }
    count = rows.size();
    engine::Json file = engine::Json::object();
    file["$class"] = cls;
    engine::Json typed = engine::ToJson(*table);
    for (auto it = typed.begin(); it != typed.end(); ++it) file[it.key()] = it.value();
    out = SheetConverter::Format(file);
    return true;
}

}  // namespace

bool SheetSyncSettings::Load(const std::filesystem::path& file, SheetSyncSettings& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    auto j = engine::ParseJson(ss.str());
    if (!j || !j->is_object()) {
        error = file.string() + ": not a JSON object";
        return false;
    }
    if (!ReadSetting(*j, "sheet_host", out.host, error) || !ReadSetting(*j, "sheet_workbook", out.workbook, error) ||
        !ReadSetting(*j, "sheet_tab_ranking", out.rankingTab, error) ||
        !ReadSetting(*j, "sheet_tab_tryhero", out.tryHeroTab, error) || !ReadSetting(*j, "sheet_key", out.key, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    while (!out.host.empty() && out.host.back() == '/') out.host.pop_back();
    return true;
}

std::string SheetSync::CsvUrl(const SheetSyncSettings& s, int tab) {
    return s.host + "/spreadsheet/ccc?key=" + engine::Url::PercentEncode(s.workbook) +
           "&usp=sharing&output=csv&id=" + engine::Url::PercentEncode(s.key) + "&gid=" + std::to_string(tab);
}

std::string SheetSync::EditUrl(const SheetSyncSettings& s, int tab) {
    return s.host + "/spreadsheets/d/" + engine::Url::PercentEncode(s.workbook) + "/edit#gid=" + std::to_string(tab);
}

bool SheetSync::HostAllowed(const std::string& host) { return engine::Url::IsHttpsOrLoopback(host + "/"); }

bool SheetSync::Download(const std::string& url, double timeoutSeconds, std::string& text, std::string& error,
                         const std::function<void(const std::string&)>& progress) {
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
        if (progress && now - lastNote >= std::chrono::seconds(1)) {
            lastNote = now;
            progress("Wait for getting data...");
        }
    }
    if (op->result() != engine::HttpResult::Success) {
        error = op->responseCode() > 0 ? "the sheet host answered " + std::to_string(op->responseCode())
                                       : (op->hasError() ? op->error() : "the download failed");
        return false;
    }
    text = op->text();
    return true;
}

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

bool SheetSync::Apply(Table table, const std::string& csv, const std::string& packaged, std::string& out,
                      std::vector<std::string>& errors, std::vector<std::string>& warnings, size_t& count) {
    std::string parseError;
    auto sheet = CsvSheet::Parse(csv, &parseError);
    if (!sheet) {
        errors.push_back("the download is not a readable sheet: " + parseError);
        return false;
    }
    if (table == Table::Ranking)
        return ApplyTo<ConfigRewardRanking, RewardRankingRecord>(
            "ConfigRewardRanking",
            {"id", "rankGetReward", "typeRewardLeaderBoard", "rankReward", "typeReward", "typeBooster", "amountReward"},
            *sheet, packaged, out, errors, warnings, count,
            [](RewardRankingRecord& to, const RewardRankingRecord& from) { to = from; });
    return ApplyTo<ConfigTryHeroNew, TryHeroNewRecord>(
        "ConfigTryHeroNew", {"id", "indexCharacterA", "indexCharacterB", "animationIdle"}, *sheet, packaged, out, errors, warnings, count,
        [](TryHeroNewRecord& to, const TryHeroNewRecord& from) {
            // The video clip and the trial flag are authored in the packaged table only.
            to.id = from.id;
            to.indexCharacterA = from.indexCharacterA;
            to.indexCharacterB = from.indexCharacterB;
            to.animationIdle = from.animationIdle;
        });
}

bool SheetSync::WriteAtomically(const std::filesystem::path& file, const std::string& text, std::string& error) {
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o << text;
        o.flush();
        if (!o) {
            error = tmp.string() + ": cannot be written";
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = file.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}
