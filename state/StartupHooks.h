#pragma once
// How start-up, the battle map choice and the return from the background (state/GameScene,
// state/GameManager) reach the screens, the battle and the features above this layer.
//
// The first group brings in what only start-up reaches, so whoever starts the game wires it
// (app/GameHalves); the others are wired by their owners when their code is linked in (a static
// initialiser in the owner's source). Unset: no loading screen template and no look for it, the
// two records are not registered, the layout choice is not known, a shown battle menu is left as
// it is and the battle camera is not lit.
#include <functional>
#include <optional>

namespace KivFramework::UI {
class BaseUIMenu;
}
class ConfigMapItem;

struct StartupHooks {
    // ---- Wired by whoever starts the game ----
    // Registers the loading screen's template (menus/FlashScreen) unless one is there already.
    static inline std::function<void()> RegisterLoadingScreen;
    // Register the saved records of the daily calendar (features/DailyRewardManager, after the
    // player record) and of the ranking board (menus/LocalLeaderboard, last).
    static inline std::function<void()> RegisterDailyRewardRecord;
    static inline std::function<void()> RegisterLeaderboardRecord;

    // ---- Wired by their owners ----
    // The loading screen takes the Christmas look, or the normal one (menus/FlashScreen).
    static inline std::function<void(KivFramework::UI::BaseUIMenu& screen, bool isNoelEvent)> ShowLoadingLook;
    // The daily-reward popup's saved layout choice (true: the new one); none while the player has
    // none yet (features/DailyRewardManager).
    static inline std::function<std::optional<bool>()> DailyRewardLayoutChoice;
    // The battle menu shown on the return from the background decides what the time away means
    // (combat/BattleMenu); the interrupt advert's threshold comes along.
    static inline std::function<void(KivFramework::UI::BaseUIMenu& shown, float timeAway,
                                     float interruptSeconds)>
        ResumeBattle;
    // The battle camera takes the chosen map's light and view height (combat/BattleCamera).
    static inline std::function<void(const ConfigMapItem& map)> LightBattleCamera;
};
