/*
 * Helpers for filling records from sheet rows: one recognises blank rows, the other writes a cell
 * into a record at the place its header names.
 */
#include "tools/SheetFill.h"

bool SheetFill::IsBlank(const std::vector<std::string>& row) {
    for (const auto& cell : row)
        if (!engine::detail::Trim(cell).empty()) return false;
    return true;
}

// Walks the header part by part, making objects on the way: skin.level with cell 3 gives {"skin":
// {"level": 3}}. A non-object value already at an inner part is replaced.
void SheetFill::SetDotted(engine::Json& record, const std::string& header, const std::string& cell) {
    engine::Json* target = &record;
    size_t start = 0;
    for (;;) {
        size_t dot = header.find('.', start);
        std::string part = header.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (dot == std::string::npos) {
            if (!target->is_object()) *target = engine::Json::object();
            // Numbers, booleans and JSON values keep their type; anything else is text.
            auto parsed = engine::ParseJson(engine::detail::Trim(cell));
            (*target)[part] = parsed ? *parsed : engine::Json(cell);
            return;
        }
        if (!target->is_object()) *target = engine::Json::object();
        target = &(*target)[part];
        start = dot + 1;
    }
}
