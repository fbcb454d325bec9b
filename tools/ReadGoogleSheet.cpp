/*
 * Turns sheet text into a grid of cells and fetches that text for callers. A downloaded tab goes
 * from LoadWebClient3 to the lambda in GetTable, which splits it line by line into a padded grid
 * and hands that on. The split is plain text work with no shared state, and a successful download
 * reaches its callback before the call returns.
 */
#include "tools/ReadGoogleSheet.h"

#include <algorithm>

namespace {

bool LineBreakOrComma(char c) { return c == ',' || c == '\r' || c == '\n'; }

// The end of a quoted cell starting at `open` (the index of its closing quote), or npos. The
// content is one or more steps of a non-quote character or a doubled quote, as many as can be
// taken while a closing quote still follows.
size_t QuotedEnd(std::string_view line, size_t open) {
    std::vector<size_t> stepEnds;
    size_t i = open + 1;
    while (i < line.size()) {
        if (line[i] != '"') ++i;
        else if (i + 1 < line.size() && line[i + 1] == '"') i += 2;
        else break;
        stepEnds.push_back(i);
    }
    // Walking back matters when the steps ran to the end of the line. For the line "a"" the steps
    // end at 2 and 4; 4 is past the end, but index 2 holds a quote, so the cell is a and the last
    // quote starts the next cell.
    for (size_t k = stepEnds.size(); k > 0; --k)
        if (stepEnds[k - 1] < line.size() && line[stepEnds[k - 1]] == '"') return stepEnds[k - 1];
    return std::string_view::npos;
}

std::string Unquoted(std::string cell) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        out.push_back(cell[i]);
        if (cell[i] == '"' && i + 1 < cell.size() && cell[i + 1] == '"') ++i;
    }
    return out;
}

}  // namespace

std::vector<std::string> ReadGoogleSheet::SplitCsvLine(std::string_view line) {
    std::vector<std::string> cells;
    size_t pos = 0;
    while (pos < line.size()) {
        size_t next = pos;
        // A line that still ends in \r gains one empty cell here, because the run before it stops
        // at the \r: a,b\r gives a, b and an empty cell.
        if (LineBreakOrComma(line[pos])) {
            // An empty cell; only a comma is taken with it.
            cells.emplace_back();
            next = line[pos] == ',' ? pos + 1 : pos;
        } else if (size_t close = line[pos] == '"' ? QuotedEnd(line, pos) : std::string_view::npos;
                   close != std::string_view::npos) {
            cells.emplace_back(line.substr(pos + 1, close - pos - 1));
            next = close + 1;
            if (next < line.size() && line[next] == ',') ++next;
        } else {
            size_t end = pos;
            while (end < line.size() && !LineBreakOrComma(line[end])) ++end;
            cells.emplace_back(line.substr(pos, end - pos));
            next = end < line.size() && line[end] == ',' ? end + 1 : end;
        }
        // A cell that took nothing moves the search on by one character.
        pos = next == pos ? pos + 1 : next;
    }
    return cells;
}

ReadGoogleSheet::Rows ReadGoogleSheet::SplitCsvGrid(std::string_view text) {
    std::vector<std::vector<std::string>> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(SplitCsvLine(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    size_t width = 0;
    for (const auto& cells : lines) width = std::max(width, cells.size());
    // Sized from the longest line, so shorter rows are padded with empty cells: a,b followed by c
    // makes a grid of 3 by 3. Text that ends in a line feed counts one more, empty line.
    Rows grid(lines.size() + 1, std::vector<std::string>(width + 1));
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = 0; j < lines[i].size(); ++j) grid[i][j] = Unquoted(std::move(lines[i][j]));
    return grid;
}

ReadGoogleSheet::Rows ReadGoogleSheet::GetTable(std::string_view text) {
    Rows grid = SplitCsvGrid(text);
    // Neither pop_back can meet an empty vector: even empty text yields one line, and the grid
    // adds one row and one column.
    grid.pop_back();
    for (auto& row : grid) row.pop_back();
    return grid;
}

void ReadGoogleSheet::LoadWebClient3(const std::string& url, const std::function<void(const std::string&)>& callBack,
                                     double timeoutSeconds) {
    std::string text, error;
    if (!SheetSync::Download(url, timeoutSeconds, text, error,
                             [](const std::string& note) { engine::Debug::Log(note); })) {
        engine::Debug::LogError(error);
        return;
    }
    if (callBack) callBack(text);
    engine::Debug::Log(text);
}

void ReadGoogleSheet::LoadWebClient(const SheetSyncSettings& settings, int tab,
                                    const std::function<void(const std::string&)>& callBack) {
    LoadWebClient3(SheetSync::CsvUrl(settings, tab), callBack);
}

void ReadGoogleSheet::GetTable(const SheetSyncSettings& settings, int tab, const std::function<void(const Rows&)>& callBack) {
    // Capturing callBack by reference holds because the lambda runs inside LoadWebClient, before
    // this call returns.
    LoadWebClient(settings, tab, [&](const std::string& text) {
        if (callBack) callBack(GetTable(text));
    });
}
