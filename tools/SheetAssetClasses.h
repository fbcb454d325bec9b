#pragma once
// The asset classes the sheet converter writes, by "$class" name: how an asset of the class is read
// back and packed, and which record type fills each of its sheet-filled list fields; and the record
// types child sheets fill. The classes are registered by topic, each topic in its own source file,
// so that no one file compiles the readers of every table.
#include "data/CsvSheet.h"
#include "engine/core/JsonFwd.h"
#include "tools/SheetFill.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class SheetAssetClasses {
public:
    using RowsFn = std::function<std::vector<engine::Json>(const CsvSheet&, const std::string&, SheetFillReport&,
                                                           const std::vector<std::string>&)>;
    using ReadFn = std::function<std::optional<engine::Json>(const engine::Json&, const std::string&)>;

    struct AssetClass {
        ReadFn read;
        std::map<std::string, RowsFn> lists;  // list field -> filler of its element type
    };
    using ClassMap = std::map<std::string, AssetClass>;

    static const ClassMap& All();
    static const std::map<std::string, RowsFn>& Children();

    // Used by the topic sources (tools/SheetAssetClasses*.cpp, with tools/SheetAssetClassesImpl.h).
    static void AddFighterClasses(ClassMap& m);
    static void AddMergeClasses(ClassMap& m);
    static void AddEventClasses(ClassMap& m);
    static void AddOfferClasses(ClassMap& m);
    static void AddAssetClasses(ClassMap& m);
};
