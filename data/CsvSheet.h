#pragma once
// A sheet of comma-separated cells, as authoring tools export them: fields may be quoted ("...")
// with doubled quotes inside, rows end at LF or CRLF, and a UTF-8 byte-order mark is skipped.
// Parsing is total: oversized input, too many rows or cells, or an unterminated quote give an
// error message instead of a sheet.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CsvSheet {
public:
    static constexpr size_t kMaxBytes = 16u << 20;
    static constexpr size_t kMaxRows = 200000;
    static constexpr size_t kMaxCells = 1024;

    std::vector<std::vector<std::string>> rows;

    static std::optional<CsvSheet> Parse(std::string_view text, std::string* error = nullptr);

    // Cell (row, column), "" when absent.
    const std::string& Cell(size_t row, size_t column) const;

    // The sheet as text that Parse reads back to the same rows: a cell holding a comma, a quote or
    // a line break, or starting with a quote, is quoted; every row ends with "\n".
    std::string Format() const;
};
