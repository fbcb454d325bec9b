#pragma once
// Converts the authored sheets of resources-src/ into the packaged table assets. The manifest
// (resources-src/manifest.json) lists each output:
//   {"out": "DataTable/ConfigFighter", "class": "ConfigFighter", "sheet": "ConfigFighter.csv",
//    "table": {table-level fields}, "list": "records",
//    "children": [{"field": "skinItems", "class": "SkinItem", "sheet": "ConfigFighterSkins.csv",
//                  "link": "fighter", "key": "id"}]}
// An entry may instead (or also) start from an authored JSON file: {"json": "CharacterInfo/X.json"}.
// Rows fill the records of the list field ("records" by default). A child sheet fills a list field
// of each record: its rows whose "link" column equals the record's "key" field, in row order.
// Every asset is read back through its class before it is written, so the output holds exactly
// what the game loads, with the records inside written sparsely (only values that differ from the
// defaults); the conversion is deterministic.
#include "engine/core/JsonFwd.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class SheetConverter {
public:
    struct Result {
        std::map<std::string, std::string> files;  // resource path (no extension) -> file text
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        bool ok() const { return errors.empty(); }
    };

    // `edited` holds sheet texts (by file name) that stand in for those files of `sourceDir`.
    static Result Convert(const std::filesystem::path& sourceDir,
                          const std::map<std::string, std::string>& edited = {});
    // The packaged text of an asset: one member per line, arrays of records one record per line.
    static std::string Format(const engine::Json& asset);
};
