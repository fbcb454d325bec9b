#pragma once
// MINIMAL SEAM: the operations of the player's saved record that the tables call, with just enough
// state to answer them. The saved record (fields, load, save, events) replaces this header and its
// source; the signatures here are the record's own.
#include "engine/core/GameObject.h"

#include <map>
#include <string>
#include <vector>

class GameData : public engine::Behaviour {
    ENGINE_COMPONENT(GameData)
    GameData() { instance_ = this; }
    ~GameData() override {
        if (instance_ == this) instance_ = nullptr;
    }
    // The instance registers itself when created; empty before.
    static GameData* I() { return instance_; }

    bool IsUnlockedFighter(int id) const;
    bool UnlockFighter(int id, int skinIndex, const std::string& reason, bool hasChangeSkin);
    // The skin flag; false when the fighter has no entry or fewer than two skin flags.
    bool IsUnlockSkin(int id, int skin) const;
    void UnlockSkin(int id, int index, const std::string& reason, bool hasChangeSkin);

    int GetStoryModeProgress() const { return storyModeProgress_; }
    int GetStoryLevel() const { return storyModeProgress_ + 1; }
    void SetStoryModeProgress(int progress);

    bool HasShowTryHeroNewPopup(int level) const;
    void SetHasShowTryHeroNewPopup(int level);

    int GetTournamentTrophyNum() const { return tournamentTrophyNum_; }
    void SetTournamentTrophyNum() { ++tournamentTrophyNum_; }
    int GetTournamentBoxNum() const { return tournamentBoxNum_; }
    void SetTournamentBoxNum() { ++tournamentBoxNum_; }

private:
    static inline GameData* instance_ = nullptr;
    struct Entry {
        bool unlocked = false;
        std::vector<bool> skins;
    };
    std::map<int, Entry> fighters_;
    int storyModeProgress_ = 0;
    std::vector<int> listLevelShowTryHeroNewPopup_;
    int tournamentTrophyNum_ = 0;
    int tournamentBoxNum_ = 0;
};
