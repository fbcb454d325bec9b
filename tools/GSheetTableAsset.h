#pragma once
// A packaged asset backed by one tab of an online spreadsheet: where the sheet is, which rows hold
// the header and the first record, and the records read from it. Authoring only; no table of the
// game uses it.
#include "engine/core/Json.h"
#include "engine/resources/Resources.h"

#include <string>
#include <vector>

template <typename T>
class GSheetTableAsset : public engine::ScriptableObject {
public:
    std::string _secret_key;  // access key of the sheet service; never logged
    std::string ggSheetId;    // workbook id
    int ggGridId = 0;         // tab id
    int ggNameIndex = 0;      // row of the header
    int ggDataIndex = 1;      // first data row
    std::vector<T> records;

    static const engine::FieldTable<GSheetTableAsset>& Fields() {
        using A = GSheetTableAsset;
        static const engine::FieldTable<A> t{
            engine::F("_secret_key", &A::_secret_key), engine::F("ggSheetId", &A::ggSheetId),
            engine::F("ggGridId", &A::ggGridId),       engine::F("ggNameIndex", &A::ggNameIndex),
            engine::F("ggDataIndex", &A::ggDataIndex), engine::F("records", &A::records),
        };
        return t;
    }
};
