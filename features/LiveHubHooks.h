#pragma once
// What the live features ask of the hub menu. The hub installs these when it is built; unset, each
// call does nothing (and the questions answer no), so the popups work without a hub.
#include <functional>

class LiveHubHooks {
public:
    static inline std::function<void(float)> setCanvasAlpha;
    static inline std::function<void()> hideButtonEventNoel;
    static inline std::function<void(int)> resetCharacterShowByIndexGroup;
    static inline std::function<bool()> hasChosenHeroA;
    static inline std::function<void()> updateUIAllItemWhenChooseHeroA;
    static inline std::function<void()> changeEnemyBackToNormalLevel;
    static inline std::function<void(int)> actionWhenTryHeroNew;

    static void SetCanvasAlpha(float alpha) { if (setCanvasAlpha) setCanvasAlpha(alpha); }
    static void HideButtonEventNoel() { if (hideButtonEventNoel) hideButtonEventNoel(); }
    static void ResetCharacterShowByIndexGroup(int group) {
        if (resetCharacterShowByIndexGroup) resetCharacterShowByIndexGroup(group);
    }
    static bool HasChosenHeroA() { return hasChosenHeroA && hasChosenHeroA(); }
    static void UpdateUIAllItemWhenChooseHeroA() { if (updateUIAllItemWhenChooseHeroA) updateUIAllItemWhenChooseHeroA(); }
    static void ChangeEnemyBackToNormalLevel() { if (changeEnemyBackToNormalLevel) changeEnemyBackToNormalLevel(); }
    static void ActionWhenTryHeroNew(int id) { if (actionWhenTryHeroNew) actionWhenTryHeroNew(id); }
    static void Clear() {
        setCanvasAlpha = nullptr;
        hideButtonEventNoel = nullptr;
        resetCharacterShowByIndexGroup = nullptr;
        hasChosenHeroA = nullptr;
        updateUIAllItemWhenChooseHeroA = nullptr;
        changeEnemyBackToNormalLevel = nullptr;
        actionWhenTryHeroNew = nullptr;
    }
};
