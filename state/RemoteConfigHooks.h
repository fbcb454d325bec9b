#pragma once
// What the game's remote configuration reads from and hands to its neighbours: the match settings
// and start-up flow, the player's record, the daily reward, the table loader, the advert rules and
// the backend clock. Start-up wires each hook to its owner; an unset hook gives the neutral answer
// noted beside it (and an unset action does nothing), so the remote configuration also works on its
// own. Main thread only.
#include "engine/core/Time.h"

#include <functional>
#include <optional>

struct RemoteConfigHooks {
    // ---- GameManager ----
    static inline std::function<bool()> IsChina;                 // unset: false
    static inline std::function<bool()> IsInsertLevelBoss;       // unset: false
    static inline std::function<void(int)> SetLevelShowEventNoel;
    static inline std::function<void(bool)> SetHasSnowInMain;
    static inline std::function<void(bool)> SetHasSnowInUINotMain;
    // Re-reads "interrupt_start" (GameManager.GetDataShowAdsInterrup).
    static inline std::function<void()> GetDataShowAdsInterrup;

    // ---- GameData ----
    static inline std::function<int()> GetStoryModeProgress;     // unset: 0
    static inline std::function<int()> GetNumberAdsUnlockVip;    // unset: 0
    // Makes the VIP battle pass owned (hasUseVipBattlePassNew on) and marks the record changed.
    static inline std::function<void()> SetUseVipBattlePassNew;

    // ---- DailyRewardManager ----
    // The saved layout choice of the daily-reward popup (true: the new one); none while the player
    // has no choice yet.                                               unset: none
    static inline std::function<std::optional<bool>()> GetDailyRewardLayoutChoice;

    // ---- ConfigDataManager (remote table overrides) ----
    static inline std::function<void(bool)> SetHeroGroupFromRemote;
    static inline std::function<void(bool, bool)> SetPriceUnlockHeroFromRemote_;
    static inline std::function<void()> SetConfigGroupFollowLevelAndGroupMain;

    // ---- GameAds (advert rules re-read their remote settings) ----
    static inline std::function<void()> GetDataSegmentAdsRV;
    static inline std::function<void()> GetDataSegmentAdsIs;
    static inline std::function<void()> GetDataShowAdsInter;

    // ---- KivServer ----
    // The backend's UTC clock (KivServer.CurrentTimeUtc); none while it is not known yet.
    // unset: the device clock, engine::Clock::UtcNow().
    static inline std::function<std::optional<engine::Clock::TimePoint>()> ServerTimeUtc;

    // Unwires every hook (tests).
    static void Clear() {
        IsChina = {};
        IsInsertLevelBoss = {};
        SetLevelShowEventNoel = {};
        SetHasSnowInMain = {};
        SetHasSnowInUINotMain = {};
        GetDataShowAdsInterrup = {};
        GetStoryModeProgress = {};
        GetNumberAdsUnlockVip = {};
        SetUseVipBattlePassNew = {};
        GetDailyRewardLayoutChoice = {};
        SetHeroGroupFromRemote = {};
        SetPriceUnlockHeroFromRemote_ = {};
        SetConfigGroupFollowLevelAndGroupMain = {};
        GetDataSegmentAdsRV = {};
        GetDataSegmentAdsIs = {};
        GetDataShowAdsInter = {};
        ServerTimeUtc = {};
    }
};
