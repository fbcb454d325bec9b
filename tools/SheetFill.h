#pragma once
// Fills records from a sheet by header name through the records' field tables: row 0 names the
// fields, every later row that is not blank is one record. An empty cell keeps the field's default;
// a header "a.b" sets member b of the record-valued field a (its type is checked when the whole
// asset is read back). Columns that name no field are reported and ignored.
#include "data/CsvSheet.h"
#include "engine/core/Json.h"

#include <algorithm>
#include <string>
#include <vector>

struct SheetFillReport {
    std::vector<std::string> errors;    // cells that do not fit their field: "<sheet> row R column 'C': ..."
    std::vector<std::string> warnings;  // ignored columns
};

class SheetFill {
public:
    // Whether a row holds nothing but empty cells.
    static bool IsBlank(const std::vector<std::string>& row);

    // One JSON record per data row, in row order; `source` names the sheet in the report.
    // Columns named in `skip` are read by the caller (for example a link to a parent record).
    template <typename R>
    static std::vector<engine::Json> Rows(const CsvSheet& sheet, const std::string& source, SheetFillReport& report,
                                          const std::vector<std::string>& skip = {});

private:
    static void SetDotted(engine::Json& record, const std::string& header, const std::string& cell);
};

template <typename R>
std::vector<engine::Json> SheetFill::Rows(const CsvSheet& sheet, const std::string& source, SheetFillReport& report,
                                          const std::vector<std::string>& skip) {
    std::vector<engine::Json> out;
    if (sheet.rows.empty()) return out;
    const auto& header = sheet.rows[0];
    const auto& fields = R::Fields();
    std::vector<const engine::FieldInfo<R>*> columns(header.size(), nullptr);
    std::vector<bool> dotted(header.size(), false);
    for (size_t c = 0; c < header.size(); ++c) {
        const std::string name(engine::detail::Trim(header[c]));
        if (name.empty() || std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
        if (auto dot = name.find('.'); dot != std::string::npos) {
            if (fields.Find(name.substr(0, dot))) dotted[c] = true;
            else report.warnings.push_back(source + ": column '" + name + "' names no field; ignored");
            continue;
        }
        columns[c] = fields.Find(name);
        if (!columns[c]) report.warnings.push_back(source + ": column '" + name + "' names no field; ignored");
    }
    for (size_t r = 1; r < sheet.rows.size(); ++r) {
        const auto& row = sheet.rows[r];
        if (IsBlank(row)) continue;
        R record{};
        for (size_t c = 0; c < header.size() && c < row.size(); ++c) {
            if (!columns[c] || row[c].empty()) continue;
            if (!columns[c]->fromText(record, row[c]))
                report.errors.push_back(source + " row " + std::to_string(r + 1) + " column '" + columns[c]->name +
                                        "': '" + row[c] + "' does not fit the field");
        }
        engine::Json j = engine::ToJson(record);
        for (size_t c = 0; c < header.size() && c < row.size(); ++c)
            if (dotted[c] && !row[c].empty()) SetDotted(j, std::string(engine::detail::Trim(header[c])), row[c]);
        out.push_back(std::move(j));
    }
    return out;
}
