/*
 * Decides when the trial popup is due and which trial heroes can be offered. GetRandomHeroTry
 * draws only from the list that HasHeroTryNew last built, so the rebuild has to come first. Player
 * state is reached through TableHooks.
 */
#include "data/ConfigTryHeroNew.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigMergeHeroes.h"
#include "data/TableHooks.h"
#include "engine/core/Random.h"

#include <algorithm>

bool ConfigTryHeroNew::IsShowPopupTryHeroNew() const {
    using H = TableHooks;
    if (!H::Flag(H::HasPlayer)) return false;
    const int level = H::StoryLevel();
    // A listed level is settled here: once its popup has been shown, the repeating rule below is
    // not tried for it.
    if (std::find(listLevelShow.begin(), listLevelShow.end(), level) != listLevelShow.end()) {
        if (H::HasShowTryHeroNewPopup(level)) return false;
        H::SetHasShowTryHeroNewPopup(level);
        return true;
    }
    if (level < levelBeginShowLoop) return false;
    const int d = level - levelBeginShowLoop;
    // A step of 0 lets only the starting level qualify, and testing for it first avoids a modulo
    // by zero. With start 10 and step 5, level 20 gives d = 10 and qualifies, while level 22 gives
    // 12 and does not.
    const bool qualifies = stepLevelShowAgain == 0 ? d == 0 : d % stepLevelShowAgain == 0;
    if (!qualifies || H::HasShowTryHeroNewPopup(level)) return false;
    H::SetHasShowTryHeroNewPopup(level);
    return true;
}

bool ConfigTryHeroNew::HasHeroTryNew() {
    std::vector<int> list;
    const ConfigMergeHeroes* merges = ConfigDataManager::configMergeHeroes;
    const bool noel = TableHooks::Flag(TableHooks::IsNoelEvent);
    for (const auto& r : records) {
        if (!r.isTryHero && !noel) continue;
        const int hero = merges ? merges->GetIndexCharacterMerge(r.indexCharacterA, r.indexCharacterB) : -1;
        if (hero < 0) continue;
        // With no IsUnlockedFighter hook set, the hero counts as locked. The list takes the
        // record's id, not the fused hero's index.
        if (!(TableHooks::IsUnlockedFighter && TableHooks::IsUnlockedFighter(hero))) list.push_back(r.id);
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
