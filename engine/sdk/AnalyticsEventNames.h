#pragma once
// The analytics SDK's standard event names. The game's own events use their own names.

namespace engine::sdk {

struct AnalyticsEventNames {
    static constexpr const char* Login = "login";
    static constexpr const char* TutorialBegin = "tutorial_begin";
    static constexpr const char* TutorialComplete = "tutorial_complete";
    static constexpr const char* LevelUp = "level_up";
    static constexpr const char* PostScore = "post_score";
    static constexpr const char* EarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* SpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* SelectContent = "select_content";
    static constexpr const char* LevelStart = "level_start";
    static constexpr const char* LevelEnd = "level_end";
};

}  // namespace engine::sdk
