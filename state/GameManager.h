#pragma once
// MINIMAL SEAM: the process-wide match settings the tables and the player record read. The start-up
// and scene-flow class replaces this header.
#include <vector>

class GameManager {
public:
    // The Christmas presentation is on.
    static inline bool isNoelEvent = false;
    // The Christmas event has ended (the table loader then keeps the old card-group rules).
    static inline bool finishEventNoel = false;
    // Hero-card groups the table loader withholds from the hub while the Christmas presentation is
    // off, and the groups that belong to the Christmas event.
    static inline std::vector<int> listIndexGroupNewFeature{5, 6, 7};
    static inline std::vector<int> listIndexGroupNoel{5, 6};
    // Stands for "the localisation's current language is Chinese" until the localisation exists.
    static inline bool isChineseLanguage = false;
    static bool IsChina() { return isChineseLanguage; }

    // The player's fighter id of the next match, element 0 only (empty until the boot sets it).
    static inline std::vector<int> P1FighterID;
    // Token maxima of the season event and of the battle pass, set at start-up.
    static inline int numberTokenMaxBattlePass = 0;
    static inline int numberTokenMaxBattlePassNew = 0;
    // Stands for the scene setting of the game manager instance: boss levels inserted between story
    // levels.
    static inline bool isInsertLevelBoss = false;
    static bool IsInsertLevelBoss() { return isInsertLevelBoss; }
};
