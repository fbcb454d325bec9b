/*
 * Keeps edited sheet texts in memory, keyed by file name, on top of the source folder. Sheet looks
 * in those texts first and goes to disk for a name that has no edit yet, so repeated edits of one
 * sheet build on each other. Put changes memory alone; Commit converts with the edits, collects
 * the files that differ and then replaces them one by one.
 */
#include "tools/SheetSourceEdit.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace {

// The whole file, or none when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

SheetSourceEdit::SheetSourceEdit(std::filesystem::path sourceDir, std::filesystem::path resourceDir)
    : sourceDir_(std::move(sourceDir)), resourceDir_(std::move(resourceDir)) {}

std::optional<CsvSheet> SheetSourceEdit::Sheet(const std::string& name, std::string& error) const {
    std::optional<std::string> text;
    if (auto it = edited_.find(name); it != edited_.end()) text = it->second;
    else text = ReadFile(sourceDir_ / name);
    if (!text) {
        error = (sourceDir_ / name).string() + ": cannot be read";
        return std::nullopt;
    }
    std::string parseError;
    auto sheet = CsvSheet::Parse(*text, &parseError);
    if (!sheet) error = (sourceDir_ / name).string() + ": " + parseError;
    return sheet;
}

void SheetSourceEdit::Put(const std::string& name, const CsvSheet& sheet) { edited_[name] = sheet.Format(); }

SheetConverter::Result SheetSourceEdit::Convert() const { return SheetConverter::Convert(sourceDir_, edited_); }

SheetSourceEdit::Outcome SheetSourceEdit::Commit() const {
    Outcome outcome;
    SheetConverter::Result converted = Convert();
    outcome.warnings = std::move(converted.warnings);
    outcome.errors = std::move(converted.errors);
    if (!outcome.ok()) return outcome;

    // The pointers refer into edited_ and converted.files, which stay alive and unchanged until
    // the last write. Sheets are collected before tables, and this order is also the write order.
    std::vector<std::pair<std::filesystem::path, const std::string*>> changed;
    for (const auto& [name, text] : edited_) {
        const std::filesystem::path file = sourceDir_ / name;
        // A file that cannot be read compares as none, which differs from any text, so a missing
        // file counts as changed.
        if (ReadFile(file) != text) changed.emplace_back(file, &text);
    }
    for (const auto& [path, text] : converted.files) {
        const std::filesystem::path file = resourceDir_ / (path + ".json");
        if (ReadFile(file) != text) changed.emplace_back(file, &text);
    }
    for (const auto& [file, text] : changed) {
        std::string error;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (!WriteAtomically(file, *text, error)) {
            // Stops at the first failure. Files replaced before it stay replaced, and `written`
            // names them for the caller.
            outcome.errors.push_back(error);
            return outcome;
        }
        outcome.written.push_back(file);
    }
    return outcome;
}

bool SheetSourceEdit::WriteAtomically(const std::filesystem::path& file, const std::string& text, std::string& error) {
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o << text;
        // Pushes the buffered text out so that a full disk shows in the state tested next; the end
        // of the block closes the file before the rename.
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
        // This call overwrites ec, so its message has to be taken first.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}
