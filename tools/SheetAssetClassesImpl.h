#pragma once
// The class entries of SheetAssetClasses, for its topic sources only: each instantiates the readers
// of the classes it registers.
#include "data/DataAssets.h"
#include "data/DataField.h"
#include "tools/SheetAssetClasses.h"
#include "tools/SheetFill.h"

namespace sheet_classes {

template <typename R>
SheetAssetClasses::RowsFn RowsOf() {
    return [](const CsvSheet& s, const std::string& src, SheetFillReport& rep, const std::vector<std::string>& skip) {
        return SheetFill::Rows<R>(s, src, rep, skip);
    };
}

template <typename T>
SheetAssetClasses::ReadFn ReadOf() {
    return [](const engine::Json& j, const std::string& path) -> std::optional<engine::Json> {
        auto obj = DataAssets::Read<T>(j, path);
        if (!obj) return std::nullopt;
        return PackedJson(*obj);
    };
}

template <typename T>
SheetAssetClasses::AssetClass Table() {
    return {ReadOf<T>(), {{"records", RowsOf<typename T::Record>()}}};
}

}  // namespace sheet_classes
