#include "data/ConfigTryHeroNew.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigMergeHeroes.h"
#include "engine/core/Random.h"
#include "state/GameData.h"
#include "state/GameManager.h"

#include <algorithm>

bool ConfigTryHeroNew::IsShowPopupTryHeroNew() const {
    GameData* data = GameData::I();
    if (!data) return false;
    const int level = data->GetStoryLevel();
    if (std::find(listLevelShow.begin(), listLevelShow.end(), level) != listLevelShow.end()) {
        if (data->HasShowTryHeroNewPopup(level)) return false;
        data->SetHasShowTryHeroNewPopup(level);
        return true;
    }
    if (level < levelBeginShowLoop) return false;
    const int d = level - levelBeginShowLoop;
    const bool qualifies = stepLevelShowAgain == 0 ? d == 0 : d % stepLevelShowAgain == 0;
    if (!qualifies || data->HasShowTryHeroNewPopup(level)) return false;
    data->SetHasShowTryHeroNewPopup(level);
    return true;
}

bool ConfigTryHeroNew::HasHeroTryNew() {
    std::vector<int> list;
    const ConfigMergeHeroes* merges = ConfigDataManager::configMergeHeroes;
    const GameData* data = GameData::I();
    for (const auto& r : records) {
        if (!r.isTryHero && !GameManager::isNoelEvent) continue;
        const int hero = merges ? merges->GetIndexCharacterMerge(r.indexCharacterA, r.indexCharacterB) : -1;
        if (hero < 0) continue;
        if (!data || !data->IsUnlockedFighter(hero)) list.push_back(r.id);
    }
    listTryHeroNew = std::move(list);
    return !listTryHeroNew.empty();
}

int ConfigTryHeroNew::GetRandomHeroTry() const {
    if (listTryHeroNew.empty()) return -1;
    return listTryHeroNew[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listTryHeroNew.size())))];
}

const engine::FieldTable<ConfigTryHeroNew>& ConfigTryHeroNew::Fields() {
    static const engine::FieldTable<ConfigTryHeroNew> t{
        DX_FIELD(ConfigTryHeroNew, primaryKeyName),     DX_FIELD(ConfigTryHeroNew, records),
        DX_FIELD(ConfigTryHeroNew, listLevelShow),      DX_FIELD(ConfigTryHeroNew, levelBeginShowLoop),
        DX_FIELD(ConfigTryHeroNew, stepLevelShowAgain),
    };
    return t;
}
