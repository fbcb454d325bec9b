#pragma once
// What the live features ask of the hub menu (its canvas alpha, its Christmas button and card
// groups, the story enemy, the trial). Each call goes to the live hub; a test may set a hook in
// its place. Without a hub and without a hook a call does nothing and a question answers no.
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

    static void SetCanvasAlpha(float alpha);
    static void HideButtonEventNoel();
    static void ResetCharacterShowByIndexGroup(int group);
    static bool HasChosenHeroA();
    static void UpdateUIAllItemWhenChooseHeroA();
    static void ChangeEnemyBackToNormalLevel();
    static void ActionWhenTryHeroNew(int id);
    static void Clear();
};
