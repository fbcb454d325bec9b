#pragma once
// The player's persistent state. Every other component reads and changes it through the operations
// below, never through the record. The record "SaveGameData" is stored by the save system; each load
// brings it up to date with the data tables (array sizes, free fighters, offers, list lengths), so
// the tables are loaded first.
//
// Every operation that changes a saved field marks the record changed (DataChanged), and a few also
// write at once. Indexes and ids from callers are checked: outside their lists a read answers the
// default and a write does nothing. Main thread only; the change events run inside the operation,
// after the change.
//
// The operations live in one source per area: GameDataRecord.cpp (record, load, save),
// GameDataCurrency.cpp, GameDataFighters.cpp, GameDataProgress.cpp, GameDataOffers.cpp and
// GameDataFeatures.cpp.
#include "data/BoosterType.h"
#include "data/RewardData.h"
#include "data/RewardType.h"
#include "data/TournamentCharInfo.h"
#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "engine/math/Math.h"
#include "engine/tasks/Routine.h"
#include "foundation/ISaveData.h"
#include "foundation/ManualSingletonComponent.h"
#include "foundation/Utility.h"
#include "state/CharacterSaveInfo.h"
#include "state/EventGroupType.h"
#include "state/GameDataDictionary.h"
#include "state/GameDifficult.h"
#include "state/GameMode.h"
#include "state/TutorialBattleStep.h"

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class GameData : public KivFramework::ManualSingletonComponent<GameData>, public KivFramework::ISaveData {
    ENGINE_COMPONENT(GameData)

    static constexpr int CURRENT_SAVE_VERSION = 105;
    static constexpr const char* SAVE_NAME = "SaveGameData";
    // Counts of BoosterType, GameMode and TutorialBattleStep: the sizes of their saved arrays.
    static constexpr int kBoosterCount = 7;
    static constexpr int kModeCount = 5;
    static constexpr int kTutorialStepCount = 2;
    // A booster count above kPermanentBoosterFloor (that is, the cap) makes it permanent.
    static constexpr int kBoosterCap = 999999;
    static constexpr int kPermanentBoosterFloor = 999998;
    // Battles an activated remove-ads offer lasts.
    static constexpr int kRemoveAdsOfferBattles = 5;

    // The text given to SetData could not be read as the record; the save system then offers the
    // backup's copy, else "".
    using LoadError = KivFramework::RecordLoadError;

    // One remove-ads offer: adverts watched toward it, and, once active, its place in the queue of
    // active offers (0 first, -1 inactive) and the battles it has left.
    class RemoveAdsOfferProgress {
    public:
        std::string OfferName;
        int CurNumToActive = 0;
        int TotalNumToActive = 0;
        bool IsActive = false;
        int Priority = -1;
        int NumLeftToDeactive = 0;

        RemoveAdsOfferProgress() = default;
        RemoveAdsOfferProgress(std::string offerName, int totalNumToActive)
            : OfferName(std::move(offerName)), TotalNumToActive(totalNumToActive) {}
        bool operator==(const RemoveAdsOfferProgress&) const = default;
        static const engine::FieldTable<RemoveAdsOfferProgress>& Fields();
    };

    // Rewarded adverts watched toward a fighter, by fighter id.
    using UnlockProgress = SerializableDictionary<int, int>;
    // Popup shown, by story progress.
    using PopupProgress = SerializableDictionary<int, bool>;
    // Purchases, by package name.
    using ItemPurchaseData = SerializableDictionary<std::string, int>;

    // The stored record; the JSON keys are the member names, in this order. Arrays that a new record
    // lacks are empty here and rebuilt by the load.
    class SaveGameData {
    public:
        int SaveVersion = CURRENT_SAVE_VERSION;
        int StoryModeProgress = 0;
        int MatchCount = 0;
        int MatchEventCount = 0;
        std::vector<int> MatchRecord;
        std::vector<int> WinRecord;
        std::vector<int> LostRecord;
        std::vector<bool> IsDoneTutorialBattle;
        int SoftCurrency = 0;
        int EventCurrency = 0;
        std::string PlayerName;
        std::vector<CharacterSaveInfo> CharacterProgress;
        std::vector<int> LastSelectFighters;
        UnlockProgress AdsUnlockProgress;
        std::vector<int> BoosterNum;
        bool hasShowFreeBooster = false;
        PopupProgress BossEventProgress;
        int BossEventRewardCount = 0;
        PopupProgress HeroesPackProgress;
        std::vector<bool> EventSeasonCandyReward;
        std::vector<bool> EventSeasonAdsReward;
        bool hasShowTutorialBattlePass = false;
        int numberAdsGetToken = 0;
        bool IsUpdateNextStage = true;
        int TournamentCurStage = -1;
        std::vector<TournamentCharInfo> TournamentCharStage1;
        std::vector<TournamentCharInfo> TournamentCharStage2;
        std::vector<TournamentCharInfo> TournamentCharStage3;
        int TournamentTrophyNum = 0;
        int TournamentBoxNum = 0;
        GameMode CurrentGameMode = GameMode::VERSUS;
        std::vector<GameDifficult> ModeDifficult;
        bool SoundVolumeStatus = true;
        bool MusicVolumeStatus = true;
        bool VibrationStatus = true;
        bool IsShowRate = false;
        bool IsShowRateAgain = false;
        bool IsBuyRemoveAdsOffer2 = false;
        std::vector<RemoveAdsOfferProgress> RemoveAdsProgress;
        ItemPurchaseData PurchaseData;
        std::vector<bool> listIsActivePack;
        std::vector<int> listAdsPack;
        int indexPackCurrent = -1;
        bool hasShowNotifyTournament = true;
        std::vector<bool> listIsActiveDailyPack;
        std::vector<int> listAdsDailyPack;
        std::vector<int> listAdsCashOffer;
        std::vector<bool> listHasFirstClaimCashPack;
        int numberWin = 0;
        bool hasShowTutorialMainMenuMerge = false;
        int indexCurrentBossEvent = -1;
        int indexSkinCurrentBossEvent = -1;
        std::vector<bool> listUnlockHeroForMerge;
        std::vector<int> listPriceSpendUnlockHeroForMerge;
        std::vector<int> listPriceSpendUnlockHeroBForMerge;
        std::vector<bool> listHasShowIconNew;
        std::vector<int> listAmountSpendToUsePackMerge;
        bool useUnlockAllCharacter = false;
        int indexSkinBossPre = -1;
        int indexSkinBossNext = -1;
        int levelBossPre = -1;
        int levelBossNext = -1;
        int dateStartSetShowUltimateFusionPack = -1;
        bool hasUnlockAllFighterFusion = false;
        int numberAdsUnlockUltimatefusionPack = 0;
        int dateFirstShowUltimateFusionPack = -1;
        bool hasShowSegmentAdsIs = false;
        int numberStartShowAdsInter = -1;
        std::vector<int> listLevelShowTryHeroNewPopup;
        std::vector<int> listSpendEventChirstmasEndless;
        int indexLevelInserBossPre = -1;
        int indexLevelBoss = -1;
        bool hasSetBossBigStart = false;
        std::string dateStartTournament;
        std::string dateEndTournament;
        int numberPlayTournament = 0;
        bool hasUnlockTournament = false;
        std::vector<bool> battlePassNewVipHasClaim;
        std::vector<bool> battlePassNewFreeHasClaim;
        bool hasUseVipBattlePassNew = false;
        int numberAdsUnlockVip = 0;
        std::vector<int> listIndexCharacterChangeReward;
        int nodeCurrent = 0;

        static const engine::FieldTable<SaveGameData>& Fields();
    };

    // ---- Change events (no arguments; raised after the change) ----
    static inline engine::Event<> EventOnSoftCurrencyChanged;
    static inline engine::Event<> EventOnEventCurrencyChanged;
    static inline engine::Event<> EventOnCharacterUnlocked;
    static inline engine::Event<> EventOnUseBooster;

    // Every saved record has been loaded.
    static inline bool IsDataLoaded = false;
    // A battle used up one battle of an active remove-ads offer; the advert rules take it as a pass
    // that skips the next interstitial and clear it.
    static inline bool HasUseRemoveAdsOffer = false;
    // Nothing assigns it: the earliest calendar date, 0001-01-01 00:00:00 ("not set"), so a
    // difference to it never overflows the ticks.
    static inline KivFramework::DateTime RemoveAdsOfferTime{
        std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1}};
    // The remote switch "vibration" when set (the boot or a test may wire it); unset, the remote
    // configuration's saved value is read.
    static inline std::function<bool()> RemoteVibrationSwitch;

    void Awake() override { ManualSingletonComponent<GameData>::Awake(); }
    void OnDestroy() override { ManualSingletonComponent<GameData>::OnDestroy(); }

    // ---- Saved record (ISaveData) ----
    engine::Json GetData() override;
    // "" makes a new record; other text is read (a member of the wrong type keeps its default, the
    // rest loads) and brought up to date with the tables. Throws LoadError, leaving the record as it
    // was, when the text is not a JSON object.
    void SetData(const std::string& data) override;
    void OnAllDataLoaded() override;
    void RegisterSaveData() override;
    bool DataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool value) override { mDataChanged = value; }
    // Has the save system write every changed record now, with the backup copy.
    void Save();
    // The record as it stands (read only).
    const SaveGameData& Record() const { return mData; }

    // ---- Currency and tokens ----
    int GetSoftCurrency() const { return mData.SoftCurrency; }
    // Any amount (a negative one lowers the cash); reported as earned "cash".
    void AddSoftCurrency(int amount, const std::string& reason);
    // False, after calling actionFailed, when the cash is below the amount.
    bool UseSoftCurrency(int amount, const std::string& reason, const std::function<void()>& actionFailed = {});
    int GetEventCurrency() const { return mData.EventCurrency; }
    void AddEventCurrency(int amount, const std::string& reason);
    bool UseEventCurrency(int amount, const std::string& reason, const std::function<void()>& actionFailed = {});
    bool HasClaimFullToken() const;
    bool HasClaimFullTokenForBattlePassNew() const;
    // Walks the battle-pass nodes by their token costs; stores and reports a node beyond nodeCurrent.
    bool HasUnlockNewNode();

    // ---- Boosters ----
    int GetBoosterNum(BoosterType type) const;
    bool HasBooster(BoosterType type) const { return GetBoosterNum(type) > 0; }
    bool IsPermanentBooster(BoosterType type) const { return GetBoosterNum(type) > kPermanentBoosterFloor; }
    // Count + amount, capped at kBoosterCap (which is permanent).
    void GainBooster(BoosterType type, int amount);
    // Activated for this battle, or permanent.
    bool IsBoosterEnabled(BoosterType type) const;
    // Activates a booster for this battle, spending one unless permanent; nothing when already on.
    void UseBooster(BoosterType type, bool isFree);
    BoosterType LastBoosterUsed() const { return mLastBoosterUsed; }
    void SetLastBoosterUsed(BoosterType type) { mLastBoosterUsed = type; }
    // Clears the activations of this battle (the hub and the tournament screen call it).
    void ResetCurrentBooster();
    // Started by UseBooster for CASH_DROP: at the end of the frame the pools prepare the pickup for
    // the enemy fighter.
    engine::Routine CacheBooster();

    // ---- Rewards ----
    // Grants by the reward's kind and amount, making a granted fighter the selected one.
    void ClaimReward(const RewardData& rewardData, int indexSkin, const std::string& reason,
                     const std::string& location, const std::function<void()>& callback = {});
    // Grants one reward (for CHARACTER the amount is the fighter id), then calls callback. An
    // unsupported kind logs "Unsupport reward" and grants nothing.
    void ClaimReward(RewardType rewardType, int amount, int indexSkin, const std::string& reason,
                     const std::string& location, const std::function<void()>& callback, bool hasChangeCharacter);

    // ---- Fighters ----
    // The fighter's entry; a fighter of the table without one gets one appended (marking the
    // record). nullptr for an id the table does not hold and no entry has.
    CharacterSaveInfo* GetCharacterProgress(int id);
    // Every fighter of the table has an entry once the record is loaded, so these reads never need
    // to create one; an id without an entry reads as locked.
    bool IsUnlockedFighter(int id) const;
    bool IsCharacterFree(int id) const;
    // False when the table lacks the id or the fighter is owned already. "free" and
    // "Free When Change RemoteConfig" (exactly) make it free-owned.
    bool UnlockFighter(int id, int skinIndex, const std::string& reason, bool hasChangeSkin);
    // Withdraws a free-owned fighter only; skin flags stay.
    bool LockFighter(int id, const std::string& reason);
    // Always 1 (type 0 HP, any other damage).
    int GetLevelFighter(int id, int type) const;
    // Owned fighters among the table's fused heroes.
    int GetNumberFighterFusionUnlock();

    // ---- Skins ----
    void UnlockSkin(int id, int index, const std::string& reason, bool hasChangeSkin);
    // The skin flag; false without an entry or with fewer than two skin flags.
    bool IsUnlockSkin(int id, int skin) const;
    // The selected skin clamped to the record's skins (stored back without marking); 0 without an
    // entry.
    int GetCharacterSkin(int id);
    // Selects an unlocked skin.
    void SetCharacterSkin(int id, int skin);
    // Selects a skin without looking at its flag.
    void SetCharacterSkinDontSetUnlock(int id, int indexSkin);
    // The entry's skin flags; nullptr without an entry.
    const std::vector<bool>* GetListStatusSkin(int id) const;
    // The selected skin is an event skin.
    bool IsCharacterSkinNoel(int id) const;
    // Every fighter (except RANDOM_ADS ones) wearing an event skin goes back to skin 0; true when any
    // did.
    bool ChangeNoelSkinToDefault();

    // ---- Hub presentation, trial and adverts ----
    int GetNumberCharacterShow(int id) const;
    // One more showing; writes at once.
    void AddNumberCharacterShow(int id);
    bool IsTryHeroNew(int id) const;
    void SetIsTryHeroNew(int id, bool value);
    // One more advert toward the fighter (written at once); true when the count reaches its price,
    // and then with hasClaim the fighter is unlocked with reason "ads".
    bool AddAdsUnlockFighterProgress(int id, int indexSkin, const std::string& location, bool hasClaim,
                                     const std::function<void()>& action = {});
    int GetAdsUnlockFighterProgress(int id) const;
    bool HasShowTryHeroNewPopup(int level) const;
    // Appends the level (again when repeated).
    void SetHasShowTryHeroNewPopup(int level);

    // ---- Selection ----
    const std::vector<int>& LastSelectFighter() const { return mData.LastSelectFighters; }
    // Copies as many leading entries as both arrays have.
    void SetLastSelectFighter(const std::vector<int>& newData);

    // ---- Hero cards (index = merge-table row) ----
    bool IsUnlockHeroForMerge(int index) const;
    void SetUnlockHeroForMerge(int index, bool value);
    int GetPriceSpendUnlockHeroForMerge(int index) const;
    // Adds a payment; when the total reaches the row's amountUnlock the card unlocks and the action
    // runs.
    void SetPriceSpendUnlockHeroForMerge(int index, int priceSpend, const std::function<void()>& actionWhenUnlockHero = {});
    // Entry A x n + B of the pair list.
    int GetPriceSpendUnlockHeroBForMerge(int indexA, int indexB) const;
    void SetPriceSpendUnlockHeroBForMerge(int indexA, int indexB, int priceSpend,
                                          const std::function<void()>& actionWhenUnlockHero = {});
    // The pair's payments reach amountUnlock of entry B of the partner prices of card A.
    bool IsUnlockHeroB(int indexA, int indexB) const;
    // Rebuilds the in-memory view listPriceSpendUnlockHeroBForMerge: one list of n amounts per card.
    void ConvertListPriceSpendUnlockHeroBForMerge();
    const std::vector<std::vector<int>>& ListPriceSpendUnlockHeroBForMerge() const { return listPriceSpendUnlockHeroBForMerge; }
    int LenghtListHeroForMerge() const { return lenghtListHeroForMerge; }
    bool CharacterHasShowNewIcon(int index) const;
    void SetCharacterHasShowNewIcon(int index, bool value);
    bool UseUnlockAllCharacter() const { return mData.useUnlockAllCharacter; }
    void SetUseUnlockAllCharacter(bool value);

    // ---- Story, counters, tutorial ----
    int GetStoryModeProgress() const { return mData.StoryModeProgress; }
    int GetStoryLevel() const { return mData.StoryModeProgress + 1; }
    // Never goes down; marks even when nothing changes.
    void SetStoryModeProgress(int newProgress);
    int GetMatchCount(GameMode mode) const;
    void AddMatchCount(GameMode mode);
    int GetWinCount(GameMode mode) const;
    // Also reports the level end "win" and, for the tracked tutorial battle, its end step.
    void WinBattle(GameMode mode);
    int GetLoseCount(GameMode mode) const;
    void LoseBattle(GameMode mode);
    int numberWin() const { return mData.numberWin; }
    void SetNumberWin(int value);
    bool IsDoneTutorialBattle(TutorialBattleStep step) const;
    void SetDoneTutorialBattle(TutorialBattleStep step);
    bool IsDoneAllTutorialBattle() const;
    bool HasShowTutorialMainMenuMerge() const { return mData.hasShowTutorialMainMenuMerge; }
    void SetHasShowTutorialMainMenuMerge(bool value);

    // ---- Player, mode, settings ----
    const std::string& GetPlayerName() const { return mData.PlayerName; }
    void SetPlayerName(const std::string& value);
    GameMode CurrentGameMode() const { return mData.CurrentGameMode; }
    void SetCurrentGameMode(GameMode mode);
    GameDifficult GetDifficulty(GameMode mode) const;
    // Stores and marks only a different value.
    void SetDifficulty(GameMode mode, GameDifficult newDifficult);
    bool GetSoundStatus() const { return mData.SoundVolumeStatus; }
    void SetSoundStatus(bool value);
    bool GetMusicStatus() const { return mData.MusicVolumeStatus; }
    void SetMusicStatus(bool value);
    bool GetVibrationStatus() const { return mData.VibrationStatus; }
    void SetVibrationStatus(bool status);
    // One light haptic when conditionPlus, the remote "vibration" switch (the remote
    // configuration's saved value) and the player's switch all hold.
    void DoVibration(bool conditionPlus) const;
    // Due at story progress 3 (until handled) and 14 (until handled again).
    bool IsShowRatePopup() const;
    void SetShowRate(bool isUserRate);
    bool HasShowFreeBooster() const { return mData.hasShowFreeBooster; }
    void SetHasShowFreeBooster(bool value);
    bool HasShowSegmentAdsIs() const { return mData.hasShowSegmentAdsIs; }
    void SetHasShowSegmentAdsIs(bool value);
    int NumberStartShowAdsInter() const { return mData.numberStartShowAdsInter; }
    void SetNumberStartShowAdsInter(int value);

    // ---- Remove-ads offers ----
    RemoveAdsOfferProgress* GetRemoveAdsOffer(const std::string& offerName);
    // (watched, needed); (0, 0) for a name no offer has.
    engine::Vector2 GetRemoveAdsOfferProgress(const std::string& offerName) const;
    bool IsRemoveAdsOfferActive(const std::string& offerName) const;
    // One watched advert toward an inactive offer; at its total the offer activates for
    // kRemoveAdsOfferBattles battles behind the active ones.
    void SetRemoveAdsOfferProrgess(const std::string& offerName);
    // Spends one battle of the offer at the head of the queue and gives the one-time pass.
    void UseRemoveAdsOffer();
    bool IsBuyRemoveAdsOffer2() const { return mData.IsBuyRemoveAdsOffer2; }

    // ---- Packs and offers (index = position in the list) ----
    bool IsActivePack(int index) const;
    void ActivePack(int index);
    bool IsActiveAllPack() const;
    int GetProgressAdsPack(int index) const;
    void SetProgressAdsPack(int index, int value);
    int IndexPackCurrent() const { return mData.indexPackCurrent; }
    void SetIndexPackCurrent(int value);
    bool IsActiveDailyPack(int index) const;
    void ActiveDailyPack(int index);
    int GetProgressAdsDailyPack(int index) const;
    void SetProgressAdsDailyPack(int index, int value);
    int GetProgressAdsCashOffer(int index) const;
    void SetProgressAdsCashOffer(int index, int value);
    bool GetHasFirstClaimCashPack(int index) const;
    void SetHasFirstClaimCashPack(int index, bool value);
    int GetAmountSpendToUsePackMerge(int index) const;
    void SetAmountSpendToUsePackMerge(int index, int amount);
    void AddAmountSpendToUsePackMerge(int index);
    // Due from story progress 6 every 5 levels while not shown at this progress; free at 6.
    bool IsShowHeroesPackPopup(bool& isFreeReward);
    // The shown flag, stored as false (marking) when missing.
    bool GetHeroesPackProgress(int storyLevel);
    void SetHeroesPackProgress();
    int DateStartSetShowUltimateFusionPack() const { return mData.dateStartSetShowUltimateFusionPack; }
    void SetDateStartSetShowUltimateFusionPack(int dayOfYear);
    int DateFirstShowUltimateFusionPack() const { return mData.dateFirstShowUltimateFusionPack; }
    void SetDateFirstShowUltimateFusionPack(int dayOfYear);
    bool HasUnlockAllFighterFusion() const { return mData.hasUnlockAllFighterFusion; }
    void SetHasUnlockAllFighterFusion(bool value);
    int NumberAdsUnlockUltimateFusionPack() const { return mData.numberAdsUnlockUltimatefusionPack; }
    void SetNumberAdsUnlockUltimateFusionPack(int value);
    int GetPurchaseTime(const std::string& packName) const;
    void PurchasePackage(const std::string& packName);

    // ---- Boss events and mini-map bosses ----
    bool IsShowBossEventPopup();
    bool IsShowBossEventPopupNew();
    // The shown flag, stored as false (marking) when missing.
    bool GetBossEventProgress(int storyLevel);
    bool BossEventHasShow(int storyLevel) const;
    void SetBossEventProgress();
    int GetBossEventRewardCount() const { return mData.BossEventRewardCount; }
    // Adds one.
    void SetBossEventRewardCount();
    int IndexCurrentBossEvent() const { return mData.indexCurrentBossEvent; }
    void SetIndexCurrentBossEvent(int value);
    int IndexSkinCurrentBossEvent() const { return mData.indexSkinCurrentBossEvent; }
    void SetIndexSkinCurrentBossEvent(int value);
    int IndexSkinBossPre() const { return mData.indexSkinBossPre; }
    void SetIndexSkinBossPre(int value);
    int IndexSkinBossNext() const { return mData.indexSkinBossNext; }
    void SetIndexSkinBossNext(int value);
    int LevelBossPre() const { return mData.levelBossPre; }
    void SetLevelBossPre(int value);
    int LevelBossNext() const { return mData.levelBossNext; }
    void SetLevelBossNext(int value);
    int IndexLevelInsertBossPre() const { return mData.indexLevelInserBossPre; }
    void SetIndexLevelInsertBossPre(int value);
    int IndexLevelBoss() const { return mData.indexLevelBoss; }
    void SetIndexLevelBoss(int value);
    bool HasSetBossBigStart() const { return mData.hasSetBossBigStart; }
    void SetHasSetBossBigStart(bool value);

    // ---- Season event (Candy the token track, any other value the advert track) ----
    const std::vector<bool>& EventSeasonCandyReward() const { return mData.EventSeasonCandyReward; }
    const std::vector<bool>& EventSeasonAdsReward() const { return mData.EventSeasonAdsReward; }
    bool GetEventSeasonReward(EventGroupType type, int index) const;
    void SetEventSeasonReward(EventGroupType type, int index);
    void SetEventSeasonReward(EventGroupType type, const std::vector<int>& indices);
    int NumberAdsGetToken() const { return mData.numberAdsGetToken; }
    void SetNumberAdsGetToken(int value);

    // ---- Battle pass ----
    bool IsClaimRewardFreeBattlePassNew(int indexRewardFree) const;
    bool IsClaimRewardVipBattlePassNew(int indexRewardVip) const;
    void SetClaimRewardFreeBattlePassNew(int indexRewardFree);
    void SetClaimRewardVipBattlePassNew(int indexRewardVip);
    bool HasUseVipBattlePassNew() const { return mData.hasUseVipBattlePassNew; }
    void SetHasUseVipBattlePassNew(bool value);
    int NumberAdsUnlockVip() const { return mData.numberAdsUnlockVip; }
    void SetNumberAdsUnlockVip(int value);
    // The names the remote configuration's hooks use: the adverts watched toward the VIP track, and
    // the VIP track made owned (when a lowered price is already reached).
    int GetNumberAdsUnlockVip() const { return NumberAdsUnlockVip(); }
    void SetUseVipBattlePassNew() { SetHasUseVipBattlePassNew(true); }
    bool HasShowTutorialBattlePass() const { return mData.hasShowTutorialBattlePass; }
    void SetHasShowTutorialBattlePass(bool value);
    // Appends the fighter once.
    void SetListIndexCharacterChangeReward(int indexCharacter);
    bool IsIndexCharacterHasChangeReward(int indexCharacter) const;

    // ---- Tournament bracket ----
    int GetTournamentStage() const { return mData.TournamentCurStage; }
    // One stage on; returns the new stage.
    int SetTournamentStage();
    int ResetTournamentStage();
    // The stored flag, or true while there is no stage.
    bool IsUpdateNextStage() const;
    void SetUpdateNextStage(bool value);
    // The bracket of stage 0, 1 or 2 (8, 4 or 2 slots); nullptr for another stage.
    std::vector<TournamentCharInfo>* GetTournamentCharList(int numStage);
    // Slot i takes infoList[i], or a fresh slot beyond the list; marks in every case.
    void SetTournamentCharList(int numStage, const std::vector<TournamentCharInfo>& infoList);
    // Settles the current stage: the player's pair by the result, every other pair by a coin flip.
    void SetTournamentCharStatus(bool isPlayerWin);
    bool IsPlayerLoseTournament() const;
    // The winner of the final pair and whether it is the left slot; nullptr while undecided.
    const TournamentCharInfo* GetTournamentCharVictory(bool& isLeft) const;
    int GetTournamentTrophyNum() const { return mData.TournamentTrophyNum; }
    // Adds one.
    void SetTournamentTrophyNum();
    int GetTournamentBoxNum() const { return mData.TournamentBoxNum; }
    // Adds one.
    void SetTournamentBoxNum();
    bool HasShowNotifyTournament() const { return mData.hasShowNotifyTournament; }
    void SetHasShowNotifyTournament(bool value);
    int NumberPlayTournament() const { return mData.numberPlayTournament; }
    void SetNumberPlayTournament(int value);
    bool HasUnlockTournament() const { return mData.hasUnlockTournament; }
    void SetHasUnlockTournament(bool value);

    // ---- World-tournament dates (device UTC clock; stored in the FormatDateText form) ----
    // Only when no start is stored: now and now + 3 days.
    void SetDateStartTournament();
    void ResetDateStartTournament();
    // No start stored: now, nothing stored. Unreadable: repaired to now and now + 3 days.
    KivFramework::DateTime GetDateStartTournament();
    // Unreadable or empty: repaired to now and now + 3 days, and now + 3 days returned.
    KivFramework::DateTime GetDateEndTournament();

    // ---- Christmas chain ----
    // -1 (locked) for an index outside the list.
    int GetSpendChritmasEndless(int indexEvent) const;
    void SetSpendChristmasEndless(int indexEvent, int valueSpend);
    // No value of the chain is -2, -1 or 0.
    bool HasGetAllRewardEventChristmas() const;

    // ---- Dates as stored text and days of the year ----
    // "MM/dd/yyyy HH:mm:ss", whatever the device locale.
    static std::string FormatDateText(KivFramework::DateTime time);
    // Reads that form (one- or two-digit month, day and hour are accepted); false for anything else,
    // including dates the clock cannot hold.
    static bool TryParseDateText(std::string_view text, KivFramework::DateTime& out);
    // 1 to 366 of the UTC date.
    static int DayOfYear(KivFramework::DateTime time);
    // Days from a stored day of the year to today's; across New Year (a negative difference) the
    // previous year's length is added. -1 stays "unset" for callers to test first.
    static int DaysSinceDayOfYear(int dayOfYear, KivFramework::DateTime now);

private:
    void MarkChanged() { mDataChanged = true; }
    // The load steps that bring a freshly read record up to date with the tables.
    void BringUpToDate(const engine::Json* stored);
    CharacterSaveInfo* FindCharacterProgress(int id);
    const CharacterSaveInfo* FindCharacterProgress(int id) const;
    void StoreTournamentDates(KivFramework::DateTime start);

    SaveGameData mData;
    bool mDataChanged = false;
    std::array<bool, kBoosterCount> mBoosterStates{};
    BoosterType mLastBoosterUsed = BoosterType::HP;
    int lenghtListHeroForMerge = 0;
    std::vector<std::vector<int>> listPriceSpendUnlockHeroBForMerge;
    // Fighter id -> position in CharacterProgress (entries are never removed).
    std::map<int, size_t> mCharacterIndex;
};
