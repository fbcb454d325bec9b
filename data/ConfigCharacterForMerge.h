#pragma once
// The hub hero cards ("DataTable/ConfigCharacterForMerge"), keyed by card number = position.
#include "data/CharacterForMergeRecord.h"
#include "data/DxDataTable.h"

class ConfigCharacterForMerge : public DxDataTable<CharacterForMergeRecord> {
public:
    ConfigCharacterForMerge() : DxDataTable("id") {}

    // The first card of that hero, or nullptr.
    const CharacterForMergeRecord* GetRecordByIndexHero(int indexHero) const {
        for (const auto& r : records)
            if (r.indexHero == indexHero) return &r;
        return nullptr;
    }

    static const engine::FieldTable<ConfigCharacterForMerge>& Fields();
};
