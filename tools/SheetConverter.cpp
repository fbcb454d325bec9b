#include "tools/SheetConverter.h"

#include "data/BoosterConfig.h"
#include "data/CashOfferConfig.h"
#include "data/CharacterInfo.h"
#include "data/CharacterPower.h"
#include "data/ConfigAI.h"
#include "data/ConfigAnimationMerge.h"
#include "data/ConfigBattlePassNew.h"
#include "data/ConfigBossEvent.h"
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDailyReward.h"
#include "data/ConfigEnemy.h"
#include "data/ConfigEventChristmasEndless.h"
#include "data/ConfigEventSeason.h"
#include "data/ConfigFighter.h"
#include "data/ConfigFlagCountry.h"
#include "data/ConfigGroupCharacterMain.h"
#include "data/ConfigMap.h"
#include "data/ConfigMergeHeroes.h"
#include "data/ConfigPackMerge.h"
#include "data/ConfigRankingFake.h"
#include "data/ConfigRewardBonusLevelBoss.h"
#include "data/ConfigRewardRanking.h"
#include "data/ConfigSetGroupFollowLevel.h"
#include "data/ConfigTournament.h"
#include "data/ConfigTryHeroNew.h"
#include "data/ConfigUpgradeLevel.h"
#include "data/CustomNormalSkillBoss.h"
#include "data/DailyPackConfig.h"
#include "data/DataAssets.h"
#include "data/HandleCatalog.h"
#include "data/PackConfig.h"
#include "engine/core/Debug.h"
#include "tools/SheetFill.h"

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

using engine::Json;

namespace {

using RowsFn = std::function<std::vector<Json>(const CsvSheet&, const std::string&, SheetFillReport&,
                                               const std::vector<std::string>&)>;
using ReadFn = std::function<std::optional<Json>(const Json&, const std::string&)>;

struct AssetClass {
    ReadFn read;
    std::map<std::string, RowsFn> lists;  // list field -> filler of its element type
};

template <typename R>
RowsFn RowsOf() {
    return [](const CsvSheet& s, const std::string& src, SheetFillReport& rep, const std::vector<std::string>& skip) {
        return SheetFill::Rows<R>(s, src, rep, skip);
    };
}

template <typename T>
ReadFn ReadOf() {
    return [](const Json& j, const std::string& path) -> std::optional<Json> {
        auto obj = DataAssets::Read<T>(j, path);
        if (!obj) return std::nullopt;
        return PackedJson(*obj);
    };
}

template <typename T>
AssetClass Table() {
    return {ReadOf<T>(), {{"records", RowsOf<typename T::Record>()}}};
}

const std::map<std::string, AssetClass>& Classes() {
    static const std::map<std::string, AssetClass> classes = [] {
        std::map<std::string, AssetClass> m;
        m["ConfigFighter"] = Table<ConfigFighter>();
        m["ConfigMap"] = Table<ConfigMap>();
        m["ConfigEnemy"] = Table<ConfigEnemy>();
        m["ConfigBossEvent"] = Table<ConfigBossEvent>();
        m["ConfigAI"] = Table<ConfigAI>();
        m["ConfigUpgradeLevel"] = Table<ConfigUpgradeLevel>();
        m["ConfigFlagCountry"] = Table<ConfigFlagCountry>();
        m["ConfigCustomBoss"] = Table<ConfigCustomBoss>();
        m["ConfigGroupCharacterMain"] = Table<ConfigGroupCharacterMain>();
        m["ConfigSetGroupFollowLevel"] = Table<ConfigSetGroupFollowLevel>();
        m["ConfigMergeHeroes"] = Table<ConfigMergeHeroes>();
        m["ConfigAnimationMerge"] = Table<ConfigAnimationMerge>();
        m["ConfigCharacterForMerge"] = Table<ConfigCharacterForMerge>();
        m["ConfigPackMerge"] = Table<ConfigPackMerge>();
        m["ConfigTryHeroNew"] = Table<ConfigTryHeroNew>();
        m["ConfigEventSeason"] = Table<ConfigEventSeason>();
        m["ConfigBattlePassNew"] = Table<ConfigBattlePassNew>();
        m["ConfigBattlePassNew"].lists["imageCharacterBattlePassNews"] = RowsOf<ImageCharacterBattlePassNew>();
        m["ConfigTournament"] = Table<ConfigTournament>();
        m["ConfigTournament"].lists["TournamentBoxList"] = RowsOf<ConfigTournamentBox>();
        m["ConfigRankingFake"] = Table<ConfigRankingFake>();
        m["ConfigRewardRanking"] = Table<ConfigRewardRanking>();
        m["ConfigEventChristmasEndless"] = Table<ConfigEventChristmasEndless>();
        m["PackConfig"] = Table<PackConfig>();
        m["DailyPackConfig"] = Table<DailyPackConfig>();
        m["CashOfferConfig"] = Table<CashOfferConfig>();
        m["CharacterPower"] = Table<CharacterPower>();
        m["BoosterConfig"] = {ReadOf<BoosterConfig>(), {{"boosterInfos", RowsOf<BoosterInfo>()}}};
        m["ConfigDailyReward"] = {ReadOf<ConfigDailyReward>(),
                                  {{"configNormal", RowsOf<ConfigDailyRewardRecord>()},
                                   {"configNoel", RowsOf<ConfigDailyRewardRecord>()}}};
        m["HandleCatalog"] = {ReadOf<HandleCatalog>(), {{"entries", RowsOf<HandleEntry>()}}};
        m["CharacterInfo"] = {ReadOf<CharacterInfo>(), {}};
        m["CustomNormalSkillBoss"] = {ReadOf<CustomNormalSkillBoss>(), {}};
        m["ConfigRewardBonusLevelBoss"] = {ReadOf<ConfigRewardBonusLevelBoss>(), {}};
        return m;
    }();
    return classes;
}

// Record types child sheets can fill.
const std::map<std::string, RowsFn>& Children() {
    static const std::map<std::string, RowsFn> children = {
        {"SkinItem", RowsOf<SkinItem>()},
        {"SkinMergeInfor", RowsOf<SkinMergeInfor>()},
        {"ConfigUnlockHeroB", RowsOf<ConfigUnlockHeroB>()},
        {"RewardInfor", RowsOf<RewardInfor>()},
        {"CharacterUnlockFollowLevel", RowsOf<CharacterUnlockFollowLevel>()},
        {"RewardData", RowsOf<RewardData>()},
    };
    return children;
}

bool ReadText(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool SafeName(const std::string& name) {
    return engine::Resources::IsSafePath(name) && name.find(':') == std::string::npos;
}

struct Context {
    std::filesystem::path dir;
    SheetConverter::Result& result;

    std::optional<CsvSheet> Sheet(const std::string& name) {
        if (!SafeName(name)) {
            result.errors.push_back("refused sheet name '" + name + "'");
            return std::nullopt;
        }
        std::string text;
        if (!ReadText(dir / name, text)) {
            result.errors.push_back(name + ": cannot be read");
            return std::nullopt;
        }
        std::string error;
        auto sheet = CsvSheet::Parse(text, &error);
        if (!sheet) result.errors.push_back(name + ": " + error);
        return sheet;
    }

    void Merge(const SheetFillReport& rep) {
        result.errors.insert(result.errors.end(), rep.errors.begin(), rep.errors.end());
        result.warnings.insert(result.warnings.end(), rep.warnings.begin(), rep.warnings.end());
    }
};

// The link cells of a child sheet's non-blank rows, in row order.
std::vector<std::string> LinkColumn(const CsvSheet& sheet, const std::string& link) {
    std::vector<std::string> out;
    if (sheet.rows.empty()) return out;
    size_t column = sheet.rows[0].size();
    for (size_t c = 0; c < sheet.rows[0].size(); ++c)
        if (engine::detail::Trim(sheet.rows[0][c]) == link) column = c;
    for (size_t r = 1; r < sheet.rows.size(); ++r) {
        if (SheetFill::IsBlank(sheet.rows[r])) continue;
        out.emplace_back(engine::detail::Trim(sheet.Cell(r, column)));
    }
    return out;
}

void ApplyChild(Context& ctx, const Json& spec, std::vector<Json>& records) {
    const std::string field = spec.value("field", "");
    const std::string cls = spec.value("class", "");
    const std::string sheetName = spec.value("sheet", "");
    const std::string link = spec.value("link", "");
    const std::string key = spec.value("key", "id");
    auto it = Children().find(cls);
    if (field.empty() || link.empty() || it == Children().end()) {
        ctx.result.errors.push_back(sheetName + ": a child needs a field, a link and a known class ('" + cls + "')");
        return;
    }
    auto sheet = ctx.Sheet(sheetName);
    if (!sheet) return;
    SheetFillReport rep;
    auto rows = it->second(*sheet, sheetName, rep, {link});
    ctx.Merge(rep);
    auto links = LinkColumn(*sheet, link);
    std::map<std::string, Json> byParent;
    for (size_t i = 0; i < rows.size() && i < links.size(); ++i) {
        auto& list = byParent[links[i]];
        if (!list.is_array()) list = Json::array();
        list.push_back(std::move(rows[i]));
    }
    for (auto& rec : records) {
        auto k = rec.find(key);
        if (k == rec.end()) continue;
        const std::string keyText = engine::DumpJson(*k);
        auto found = byParent.find(keyText);
        if (found == byParent.end()) continue;
        rec[field] = found->second;
        byParent.erase(found);
    }
    for (const auto& [orphan, list] : byParent)
        ctx.result.errors.push_back(sheetName + ": " + std::to_string(list.size()) + " row(s) link to " + key + " " +
                                    orphan + ", which no record has");
}

void ConvertOne(Context& ctx, const Json& spec) {
    const std::string out = spec.value("out", "");
    const std::string cls = spec.value("class", "");
    auto cit = Classes().find(cls);
    if (out.empty() || !engine::Resources::IsSafePath(out) || cit == Classes().end()) {
        ctx.result.errors.push_back("manifest entry '" + out + "': unknown class '" + cls + "' or bad output path");
        return;
    }
    Json asset = spec.contains("table") && spec["table"].is_object() ? spec["table"] : Json::object();
    // An authored JSON source is the starting point of the asset (its "$class" is ignored).
    if (spec.contains("json")) {
        const std::string name = spec.value("json", "");
        std::string text;
        if (!SafeName(name) || !ReadText(ctx.dir / name, text)) {
            ctx.result.errors.push_back(out + ": cannot read the source '" + name + "'");
            return;
        }
        auto parsed = engine::ParseJson(text);
        if (!parsed || !parsed->is_object()) {
            ctx.result.errors.push_back(name + ": is not a JSON object");
            return;
        }
        for (auto it = parsed->begin(); it != parsed->end(); ++it)
            if (it.key() != "$class") asset[it.key()] = it.value();
    }
    // Each sheet fills one list field of the asset: "sheet" fills "list" (default "records"),
    // "sheets" maps further list fields to sheets.
    std::vector<std::pair<std::string, std::string>> fills;
    if (spec.contains("sheet")) fills.emplace_back(spec.value("list", "records"), spec.value("sheet", ""));
    if (spec.contains("sheets") && spec["sheets"].is_object())
        for (auto it = spec["sheets"].begin(); it != spec["sheets"].end(); ++it)
            if (it.value().is_string()) fills.emplace_back(it.key(), it.value().get<std::string>());
    for (const auto& [list, sheetName] : fills) {
        auto lit = cit->second.lists.find(list);
        if (lit == cit->second.lists.end()) {
            ctx.result.errors.push_back(out + ": class " + cls + " has no sheet-filled list '" + list + "'");
            continue;
        }
        auto sheet = ctx.Sheet(sheetName);
        if (!sheet) continue;
        SheetFillReport rep;
        auto rows = lit->second(*sheet, sheetName, rep, {});
        ctx.Merge(rep);
        if (list == spec.value("list", "records") && spec.contains("children") && spec["children"].is_array())
            for (const auto& child : spec["children"]) ApplyChild(ctx, child, rows);
        Json arr = Json::array();
        for (auto& r : rows) arr.push_back(std::move(r));
        asset[list] = std::move(arr);
    }

    engine::LogCapture capture;
    auto typed = cit->second.read(asset, out);
    for (const auto& line : capture.Lines())
        if (line.level != engine::LogLevel::Info) {
            if (line.level == engine::LogLevel::Error) ctx.result.errors.push_back(line.text);
            else ctx.result.warnings.push_back(line.text);
        }
    if (!typed) {
        if (capture.Errors().empty()) ctx.result.errors.push_back(out + ": does not read back as " + cls);
        return;
    }
    Json file = Json::object();
    file["$class"] = cls;
    for (auto it = typed->begin(); it != typed->end(); ++it) file[it.key()] = it.value();
    ctx.result.files[out] = SheetConverter::Format(file);
}

}  // namespace

SheetConverter::Result SheetConverter::Convert(const std::filesystem::path& sourceDir) {
    Result result;
    Context ctx{sourceDir, result};
    std::string text;
    if (!ReadText(sourceDir / "manifest.json", text)) {
        result.errors.push_back((sourceDir / "manifest.json").string() + ": cannot be read");
        return result;
    }
    auto manifest = engine::ParseJson(text);
    if (!manifest || !manifest->is_object() || !manifest->contains("outputs") || !(*manifest)["outputs"].is_array()) {
        result.errors.push_back("manifest.json: expected {\"outputs\": [...]}");
        return result;
    }
    for (const auto& spec : (*manifest)["outputs"]) {
        if (!spec.is_object()) {
            result.errors.push_back("manifest.json: an output is not an object");
            continue;
        }
        ConvertOne(ctx, spec);
    }
    return result;
}

std::string SheetConverter::Format(const Json& asset) {
    if (!asset.is_object()) return engine::DumpJson(asset) + "\n";
    std::string out = "{\n";
    bool first = true;
    for (auto it = asset.begin(); it != asset.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += engine::DumpJson(Json(it.key())) + ":";
        const Json& v = it.value();
        if (v.is_array() && !v.empty() && v.front().is_object()) {
            out += "[\n";
            for (size_t i = 0; i < v.size(); ++i) {
                out += engine::DumpJson(v[i]);
                out += i + 1 < v.size() ? ",\n" : "\n";
            }
            out += "]";
        } else {
            out += engine::DumpJson(v);
        }
    }
    out += "\n}\n";
    return out;
}
