#pragma once
// Changes to the authored sheets of resources-src/, made together so that the sheets stay the one
// truth the packaged tables come from: the edited sheet texts are converted with the rest of the
// sources first, and only when that whole conversion passes are the changed sheets written back
// and every packaged table that now differs rewritten (each file through a temporary and a rename).
#include "data/CsvSheet.h"
#include "tools/SheetConverter.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

class SheetSourceEdit {
public:
    SheetSourceEdit(std::filesystem::path sourceDir, std::filesystem::path resourceDir);

    // A sheet of the source folder by file name, as edited so far; none with a message when it
    // cannot be read.
    std::optional<CsvSheet> Sheet(const std::string& name, std::string& error) const;
    void Put(const std::string& name, const CsvSheet& sheet);

    // The conversion of the sources with the edits; nothing is written.
    SheetConverter::Result Convert() const;

    struct Outcome {
        std::vector<std::filesystem::path> written;  // the changed sheets, then the packaged tables
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        bool ok() const { return errors.empty(); }
    };
    // Converts, and writes only when the conversion has no error.
    Outcome Commit() const;

    // Writes through a temporary file and a rename, so a failure leaves the old file whole.
    static bool WriteAtomically(const std::filesystem::path& file, const std::string& text, std::string& error);

private:
    std::filesystem::path sourceDir_;
    std::filesystem::path resourceDir_;
    std::map<std::string, std::string> edited_;
};
