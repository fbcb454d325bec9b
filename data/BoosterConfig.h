#pragma once
// The booster icons ("DataTable/BoosterConfig"), a plain asset.
#include "data/BoosterInfo.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <vector>

class BoosterConfig : public engine::ScriptableObject {
public:
    std::vector<BoosterInfo> boosterInfos;
    int lenghtListBoosterInfor = -1;  // the array's length, measured at the first look-up

    // The icon of the first entry of that booster kind (among the entries measured at the first
    // look-up); no sprite when there is none.
    SpriteHandle GetSpriteBooster(BoosterType boosterType) {
        if (lenghtListBoosterInfor < 0) lenghtListBoosterInfor = static_cast<int>(boosterInfos.size());
        const int n = std::min(lenghtListBoosterInfor, static_cast<int>(boosterInfos.size()));
        for (int i = 0; i < n; ++i)
            if (boosterInfos[static_cast<size_t>(i)].boosterType == boosterType)
                return boosterInfos[static_cast<size_t>(i)].GetSpriteBooster();
        return {};
    }

    static const engine::FieldTable<BoosterConfig>& Fields();
};
