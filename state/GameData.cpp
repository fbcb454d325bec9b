/*
 * Answers and changes fighter ownership, skin flags, story progress and the list of popup levels
 * already shown. Of the methods here, UnlockFighter alone adds a fighter's entry and sizes its
 * skin flags from the config table; the skin methods work on that entry and do nothing, or answer
 * false, without one.
 */
#include "state/GameData.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"

#include <algorithm>

bool GameData::IsUnlockedFighter(int id) const {
    auto it = fighters_.find(id);
    return it != fighters_.end() && it->second.unlocked;
}

bool GameData::UnlockFighter(int id, int skinIndex, const std::string&, bool) {
    const ConfigFighter* table = ConfigDataManager::configFighter;
    const ConfigFighterRecord* r = table ? table->GetRecord(id) : nullptr;
    if (!r) return false;
    // Indexing creates a missing entry, so it comes after the table check: an unknown id leaves
    // nothing behind.
    Entry& e = fighters_[id];
    if (e.unlocked) return false;
    e.unlocked = true;
    // Sizing comes before the index test below. With 3 skins, index 2 sets the last flag, while -1
    // or 3 sets none and the fighter still unlocks.
    e.skins.resize(r->skinItems.size(), false);
    if (skinIndex >= 0 && skinIndex < static_cast<int>(e.skins.size())) e.skins[static_cast<size_t>(skinIndex)] = true;
    return true;
}

bool GameData::IsUnlockSkin(int id, int skin) const {
    auto it = fighters_.find(id);
    // A fighter with a single skin answers false here even when its flag 0 is set.
    if (it == fighters_.end() || it->second.skins.size() < 2) return false;
    return skin >= 0 && skin < static_cast<int>(it->second.skins.size()) && it->second.skins[static_cast<size_t>(skin)];
}

void GameData::UnlockSkin(int id, int index, const std::string&, bool) {
    auto it = fighters_.find(id);
    if (it == fighters_.end()) return;
    if (index >= 0 && index < static_cast<int>(it->second.skins.size())) it->second.skins[static_cast<size_t>(index)] = true;
}

// With 5 stored, passing 3 keeps 5.
void GameData::SetStoryModeProgress(int progress) { storyModeProgress_ = std::max(storyModeProgress_, progress); }

bool GameData::HasShowTryHeroNewPopup(int level) const {
    return std::find(listLevelShowTryHeroNewPopup_.begin(), listLevelShowTryHeroNewPopup_.end(), level) !=
           listLevelShowTryHeroNewPopup_.end();
}

void GameData::SetHasShowTryHeroNewPopup(int level) { listLevelShowTryHeroNewPopup_.push_back(level); }
