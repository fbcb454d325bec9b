#pragma once
// What the tables read of the player, the ranking board and the match flags, which live in higher
// layers: the player record (state/GameData), the game manager's flags, the skin look-up of
// state/GlobalInfo and the ranking board (menus/LocalLeaderboard). Each owner wires its hooks when
// its code is linked in (a static initialiser in its source). Unset, a table answers as for no
// player record: nothing unlocked, no reward taken, no flag set.
#include <functional>
#include <string>
#include <vector>

class GameData;

struct TableHooks {
    // ---- Match flags (state/GameManager) ----
    static inline std::function<bool()> IsChina;
    static inline std::function<bool()> IsNoelEvent;
    static inline std::function<bool()> FinishEventNoel;
    // The card groups the Christmas event and the new features offer (the lists themselves).
    static inline std::function<std::vector<int>&()> ListIndexGroupNewFeature;
    static inline std::function<std::vector<int>&()> ListIndexGroupNoel;

    // ---- The player record (state/GameData); false / 0 while there is none ----
    static inline std::function<bool()> HasPlayer;
    static inline std::function<bool(int fighter)> IsUnlockedFighter;
    static inline std::function<bool(int fighter, int skin)> IsUnlockSkin;
    static inline std::function<int()> StoryLevel;
    static inline std::function<bool(int level)> HasShowTryHeroNewPopup;
    static inline std::function<void(int level)> SetHasShowTryHeroNewPopup;
    static inline std::function<int()> TournamentTrophyNum;
    static inline std::function<int()> TournamentBoxNum;
    // The table loader's price override changes the fighters of the record it is given.
    static inline std::function<bool(const GameData& player, int fighter)> IsUnlockedFighterOf;
    static inline std::function<bool(const GameData& player, int fighter)> IsCharacterFreeOf;
    static inline std::function<void(GameData& player, int fighter, const std::string& reason)> LockFighter;
    static inline std::function<void(GameData& player, int fighter, int skin, const std::string& reason, bool changeSkin)>
        UnlockFighter;

    // ---- The fighter and skin index a skin name stands for (state/GlobalInfo) ----
    static inline std::function<int(const std::string& skinName, int& fighterId)> GetCharIdAndIndexSkin;

    // ---- The ranking board (menus/LocalLeaderboard): the reward of row `index` was taken ----
    static inline std::function<bool(int index)> IsGetRewardRanking;

    static bool Flag(const std::function<bool()>& hook) { return hook && hook(); }
    // The list a hook names; unset: an empty list of its own.
    static std::vector<int>& List(const std::function<std::vector<int>&()>& hook) {
        static std::vector<int> none;
        if (hook) return hook();
        none.clear();
        return none;
    }
};
