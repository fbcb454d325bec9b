/*
 * Turns the manifest and its sheets into the text of the packaged assets. Convert walks the
 * outputs, and ConvertOne builds each one in layers: table fields, then a JSON source, then sheet
 * rows, with child rows attached to their records before the list is stored. The asset is then
 * read back through its class and formatted. A Context carries the source directory, the edited
 * sheets and the shared Result, so a problem in one output is recorded there and the next output
 * still runs. Files may therefore be present while errors is not empty, and callers need to look
 * at ok().
 */
#include "tools/SheetConverter.h"

#include "engine/core/Debug.h"
#include "engine/core/Json.h"
#include "engine/resources/Resources.h"
#include "tools/SheetAssetClasses.h"
#include "tools/SheetFill.h"

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

using engine::Json;

namespace {

const SheetAssetClasses::ClassMap& Classes() { return SheetAssetClasses::All(); }
const std::map<std::string, SheetAssetClasses::RowsFn>& Children() { return SheetAssetClasses::Children(); }

bool ReadText(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// A colon is refused as well, because on Windows joining a name such as C:x.csv to the source
// directory can yield a path outside it.
bool SafeName(const std::string& name) {
    return engine::Resources::IsSafePath(name) && name.find(':') == std::string::npos;
}

struct Context {
    std::filesystem::path dir;
    SheetConverter::Result& result;
    const std::map<std::string, std::string>& edited;

    std::optional<CsvSheet> Sheet(const std::string& name) {
        if (!SafeName(name)) {
            result.errors.push_back("refused sheet name '" + name + "'");
            return std::nullopt;
        }
        std::string text;
        // An edited text wins over the file, which is then not read and need not exist. Only
        // sheets pass through here, so an edited manifest or JSON source has no effect.
        if (auto it = edited.find(name); it != edited.end()) {
            text = it->second;
        } else if (!ReadText(dir / name, text)) {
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
    // Starts one past the last column, which stands for no match; if the header occurs twice, the
    // later column is used.
    size_t column = sheet.rows[0].size();
    for (size_t c = 0; c < sheet.rows[0].size(); ++c)
        if (engine::detail::Trim(sheet.rows[0][c]) == link) column = c;
    for (size_t r = 1; r < sheet.rows.size(); ++r) {
        // The caller pairs links with records by index, so this has to leave out the same rows as
        // the record filler; one row too many would shift the later links to the wrong records.
        if (SheetFill::IsBlank(sheet.rows[r])) continue;
        out.emplace_back(engine::detail::Trim(sheet.Cell(r, column)));
    }
    return out;
}

// Attaches child rows in two passes: the rows are grouped by their link text, then each record
// takes the group that matches its key. With key id, rows linked 7, 8, 7 give record 7 the first
// and third row, in that order.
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
        // The key is compared as text in its JSON form, so the number 7 matches the link 7 but not
        // 07 or 7.0.
        const std::string keyText = engine::DumpJson(*k);
        auto found = byParent.find(keyText);
        if (found == byParent.end()) continue;
        rec[field] = found->second;
        // What stays in the map after this loop is a group no record claimed, reported below.
        // Erasing also means that a second record with the same key gets no rows.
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
        // Members of the source replace table fields of the same name: table {"a": 1} with source
        // {"a": 2} gives 2.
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
        // Children belong to the main list only; lists filled through "sheets" under another name
        // keep their rows as they are.
        if (list == spec.value("list", "records") && spec.contains("children") && spec["children"].is_array())
            for (const auto& child : spec["children"]) ApplyChild(ctx, child, rows);
        Json arr = Json::array();
        for (auto& r : rows) arr.push_back(std::move(r));
        asset[list] = std::move(arr);
    }

    // Set up just before the read so that only its messages are collected; they become errors or
    // warnings of the result, and Info lines are dropped.
    engine::LogCapture capture;
    auto typed = cit->second.read(asset, out);
    for (const auto& line : capture.Lines())
        if (line.level != engine::LogLevel::Info) {
            if (line.level == engine::LogLevel::Error) ctx.result.errors.push_back(line.text);
            else ctx.result.warnings.push_back(line.text);
        }
    if (!typed) {
        // Adds a general message only if the read logged no error, so a failed read leaves at
        // least one error without being reported twice.
        if (capture.Errors().empty()) ctx.result.errors.push_back(out + ": does not read back as " + cls);
        return;
    }
    Json file = Json::object();
    file["$class"] = cls;
    for (auto it = typed->begin(); it != typed->end(); ++it) file[it.key()] = it.value();
    // A later entry with the same output path replaces the earlier text.
    ctx.result.files[out] = SheetConverter::Format(file);
}

}  // namespace

SheetConverter::Result SheetConverter::Convert(const std::filesystem::path& sourceDir,
                                               const std::map<std::string, std::string>& edited) {
    Result result;
    Context ctx{sourceDir, result, edited};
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
        // The first element alone decides the layout; an empty array or one that starts with a
        // plain value is dumped whole.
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
