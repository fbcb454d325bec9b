/*
 * Reads comma-separated text into rows of strings in one pass, and writes rows back as text. Parse
 * moves finished cells into the current row and finished rows into the sheet through two lambdas,
 * which enforce the count limits; any failure ends the parse without a sheet. Format relies on
 * Parse's quoting rules, so the two must change together.
 */
#include "data/CsvSheet.h"

namespace {

// Returns false so that a caller can report and fail in one expression; a null error pointer drops
// the message.
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

std::optional<CsvSheet> CsvSheet::Parse(std::string_view text, std::string* error) {
    if (text.size() > kMaxBytes) {
        Fail(error, "the sheet is larger than " + std::to_string(kMaxBytes) + " bytes");
        return std::nullopt;
    }
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    CsvSheet sheet;
    std::vector<std::string> row;
    std::string cell;
    size_t line = 1;
    size_t i = 0;
    // Records that the current row has begun even if nothing is stored yet. Without it, a last
    // line holding only "" and no line break would be lost.
    bool rowStarted = false;
    auto endCell = [&]() -> bool {
        // Tested before the push, so a row may hold exactly 1024 cells and the next one fails.
        if (row.size() >= kMaxCells) return Fail(error, "line " + std::to_string(line) + " has too many cells");
        row.push_back(std::move(cell));
        cell.clear();
        return true;
    };
    auto endRow = [&]() -> bool {
        if (!endCell()) return false;
        if (sheet.rows.size() >= kMaxRows) return Fail(error, "the sheet has too many rows");
        sheet.rows.push_back(std::move(row));
        row.clear();
        rowStarted = false;
        return true;
    };

    while (i < text.size()) {
        char c = text[i];
        // A quote opens a quoted field only while the cell is empty; in a"b it is an ordinary
        // character.
        if (c == '"' && cell.empty()) {
            // A quoted field runs to the next quote that is not doubled.
            const size_t startLine = line;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char q = text[i];
                if (q == '"') {
                    // A doubled quote stands for one, so "a""b" is read as a"b.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                // A line break inside quotes stays in the cell but still counts, so later errors
                // name the right line.
                if (q == '\n') ++line;
                cell.push_back(q);
                ++i;
            }
            if (!closed) {
                Fail(error, "line " + std::to_string(startLine) + " opens a quote that never closes");
                return std::nullopt;
            }
            rowStarted = true;
            // Text after the closing quote up to the separator belongs to the cell.
            continue;
        }
        if (c == ',') {
            if (!endCell()) return std::nullopt;
            rowStarted = true;
            ++i;
            continue;
        }
        // Steps over the CR of a CRLF pair so that the pair ends one row, not two. c still holds
        // the CR, so the next test matches, as it does for a lone CR.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (c == '\n' || c == '\r') {
            if (!endRow()) return std::nullopt;
            ++line;
            ++i;
            continue;
        }
        cell.push_back(c);
        rowStarted = true;
        ++i;
    }
    // Stores a last row that has no line break; text that ends in one gets no extra empty row.
    if (rowStarted || !cell.empty() || !row.empty())
        if (!endRow()) return std::nullopt;
    return sheet;
}

const std::string& CsvSheet::Cell(size_t r, size_t column) const {
    // Static, because the returned reference must outlive the call.
    static const std::string kEmpty;
    if (r >= rows.size() || column >= rows[r].size()) return kEmpty;
    return rows[r][column];
}

std::string CsvSheet::Format() const {
    std::string out;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c) out.push_back(',');
            const std::string& cell = row[c];
            // A first cell that starts like a byte-order mark would be read back as one.
            const bool looksLikeBom = out.empty() && cell.rfind("\xEF\xBB\xBF", 0) == 0;
            if (!looksLikeBom && cell.find_first_of(",\"\r\n") == std::string::npos) {
                out += cell;
                continue;
            }
            out.push_back('"');
            for (char ch : cell) {
                if (ch == '"') out.push_back('"');
                out.push_back(ch);
            }
            out.push_back('"');
        }
        out.push_back('\n');
    }
    return out;
}
