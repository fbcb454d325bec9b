/*
 * Gathers shared string constants of two kinds: identifier-like keys such as "TitleNoAds" and text
 * that reads as a finished label such as "WATCH VIDEO". The member prefix does not tell them
 * apart, since termTextWatchVideo holds a label while termTextLevelCashPopupFree holds a key, so
 * check the value before choosing between a lookup and direct display. Being static inline, the
 * members need no source file and have one definition across the program.
 */
#pragma once
// Localisation term keys and fixed labels read by popups everywhere.
#include <string>
#include <vector>

struct InforTerm {
    // Title and Content entries come in pairs that share an ending, so a change to one usually
    // means changing its partner too.
    static inline const std::string termTitleNoAds = "TitleNoAds";
    static inline const std::string termContentNoAds = "ContentNoAds";
    static inline const std::string termTitleLockCharacter = "TitleLockCharacter";
    static inline const std::string termContentLockCharacter = "ContentLockCharacter";
    static inline const std::string termTitleUnlockSkinFailed = "TitleUnlockSkinFailed";
    static inline const std::string termContentUnlockSkinFailed = "ContentUnlockSkinFailed";
    static inline const std::string termTitleUpgradeFailed = "TitleUpgradeFailed";
    static inline const std::string termContentUpgradeFailed = "ContentUpgradeFailed";
    static inline const std::string termTitleMaxLevel = "TitleMaxLevel";
    static inline const std::string termContentMaxLevel = "ContentMaxLevel";
    static inline const std::string termTitleShakeDiceFreeFailed = "TitleShakeDiceFreeFailed";
    static inline const std::string termContentShakeDiceFreeFailed = "ContentShakeDiceFreeFailed";
    static inline const std::string termTitleShakeDiceCashFailed = "TitleShakeDiceCashFailed";
    static inline const std::string termContentShakeDiceCashFailed = "ContentShakeDiceCashFailed";
    static inline const std::string termTextWatchVideo = "WATCH VIDEO";
    static inline const std::string termTextClaimReward = "CLAIM REWARD";
    static inline const std::string termTitleUnlockHeroFailed = "TitleUnlockHeroFailed";
    static inline const std::string termContentUnlockHeroFailed = "ContentUnlockHeroFailed";
    // Order matters to a reader that indexes the list: 0 gives "HP BOOSTER", 1 gives "DMG BOOSTER"
    // and 2 gives "X2 CASH", so new entries belong at the end.
    static inline const std::vector<std::string> listTextEventBoosterItem = {"HP BOOSTER", "DMG BOOSTER", "X2 CASH"};
    static inline const std::string termTextLevelCashPopupFree = "TextLevelCashPopupFree";
    static inline const std::string termTextLevelCashPopupAds = "TextLevelCashPopupAds";
    static inline const std::string termTitleResetTournament = "TitleResetTournament";
    static inline const std::string termContentResetTournament = "ContentResetTournament";
    static inline const std::string termTitleQuitTournament = "TitleQuitTournament";
    static inline const std::string termContentQuitTournament = "ContentQuitTournament";
    // The value alone does not show whether this is a key or a label, so look at its readers
    // before changing it.
    static inline const std::string termToday = "Today";
    static inline const std::string termDay = "Day";
    static inline const std::string termNoThank = "NO, THANKS";
    static inline const std::string termLostIt = "LOST IT";
    static inline const std::string inforBoxCandy = "InfoBoxCandy";
    static inline const std::string inforBoxToken = "InforBoxToken";
    static inline const std::string inforBoxAds = "InfoBoxAds";
    // This and the next two hold words, not counts, despite their prefix.
    static inline const std::string numberCandy = "CANDY";
    static inline const std::string numberToken = "TOKEN";
    static inline const std::string numberAds = "ADS";
    static inline const std::string notificationPurchaseVipAndClimbTier = "NotificationPurchaseVipAndClimbTier";
    static inline const std::string notificationClimTier = "NotificationClimbTier";
};
