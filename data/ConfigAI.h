#pragma once
// The computer opponent's behaviour profiles ("DataTable/ConfigAI"), keyed by profile index 0..n-1.
#include "data/ConfigAIRecord.h"
#include "data/DxDataTable.h"

#include <vector>

class ConfigAI : public DxDataTable<ConfigAIRecord> {
public:
    ConfigAI() : DxDataTable("id") {}

    // The profiles of one difficulty group, in table order.
    std::vector<ConfigAIRecord*> GetAiLevel(int difficult) {
        std::vector<ConfigAIRecord*> out;
        for (auto& r : records)
            if (r.diffcult == difficult) out.push_back(&r);
        return out;
    }

    static const engine::FieldTable<ConfigAI>& Fields();
};
