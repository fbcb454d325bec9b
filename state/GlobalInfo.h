#pragma once
// The game's shared values: the identifiers of every menu and popup, fixed numbers and texts, the
// static flags and signals through which menus and combat talk without holding each other, and
// the art and tween presets the game scene assigns to the instance. Its operations change menus
// behind the scene-change overlay, fade popups, book battle results, scale the story enemy, look
// up fighters and skins, play hit sounds and spawn pooled effects.
//
// Most members are static and work before or without the instance; the instance (GlobalInfo::I(),
// found or made in the game scene) runs the scene change and the fades. Main thread only.
#include "data/AssetHandle.h"
#include "data/BoosterType.h"
#include "data/EffectValue.h"
#include "data/HitData.h"
#include "data/IntPoolData.h"
#include "data/SoundIndex.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "foundation/SingletonComponent.h"
#include "foundation/ValueTween.h"
#include "state/ColorCutSceneUltimate.h"
#include "state/GameMode.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class CanvasGroup;
class Transform;
class VirtualButton;
class VirtualStick;
}  // namespace engine

class BaseCharacter;
class CashDropPickup;
class ChooseHeroItem;
class FighterShowcase;

class GlobalInfo : public KivFramework::SingletonComponent<GlobalInfo> {
    ENGINE_COMPONENT(GlobalInfo)

    // ---- Menu and popup identifiers (the UI stack addresses screens by them) ----
    static constexpr const char* UIDefaultPath = "UI/";
    static constexpr const char* UIFlashScreen = "Menu/FlashScreen";
    static constexpr const char* UITestMenu = "Menu/TestMenu";
    static constexpr const char* UIPreBattle = "Menu/PreBattle";
    static constexpr const char* UIBattleMenu = "Menu/BattleMenu";
    static constexpr const char* UIChooseFighterMenu = "Menu/ChooseFighterMenuNew";
    static constexpr const char* UITutorialBattleMenu = "Menu/TutorialBattleMenu";
    static constexpr const char* UIMergeMenu = "Menu/MergeMenu";
    static constexpr const char* UIFindingMenu = "Menu/FindingMenu";
    static constexpr const char* UISnowBackground = "Menu/SnowBackground";
    static constexpr const char* UITournamentMenu = "Menu/TournamentMenu";
    static constexpr const char* UISettingPopup = "Popup/SettingPopup";
    static constexpr const char* UIPausePopup = "Popup/PausePopup";
    static constexpr const char* UIWinPopup = "Popup/WinPopup";
    static constexpr const char* UILosePopup = "Popup/LosePopup";
    static constexpr const char* UIMessagePopup = "Popup/MessagePopup";
    static constexpr const char* UIDailyRewardPopup = "Popup/DailyRewardPopup";
    static constexpr const char* UIDailyRewardNewPopup = "Popup/DailyRewardPopupNew";
    static constexpr const char* UIRewardPopup = "Popup/RewardPopup";
    static constexpr const char* UIUpgradePopup = "Popup/UpgradePopup";
    static constexpr const char* UIBoosterPopup = "Popup/BoosterPopup";
    static constexpr const char* UIBoosterPopupNew = "Popup/BoosterPopupNew";
    static constexpr const char* UIBossEventPopup = "Popup/BossEventPopup";
    static constexpr const char* UIEventSeasonPopup = "Popup/EventSeasonPopup";
    static constexpr const char* UIEventRewardPopup = "Popup/EventRewardPopup";
    static constexpr const char* UIRatePopup = "Popup/RatePopup";
    static constexpr const char* UITournamentPopup = "Popup/TournamentPopup";
    static constexpr const char* UITournamentConfirmPopup = "Popup/TournamentConfirmPopup";
    static constexpr const char* UIRemoveAdsPopup = "Popup/RemoveAdsPopup";
    static constexpr const char* UIPromoteHeroPackPopup = "Popup/PromoteHeroPackPopup";
    static constexpr const char* UITutorialBattlePassPopup = "Popup/TutorialBattlePassPopup";
    static constexpr const char* UIChangeScenePopup = "Popup/ChangeScenePopup";
    static constexpr const char* UICashOfferPopup = "Popup/CashOfferPopup";
    static constexpr const char* UIRankingPopup = "Popup/RankingPopup";
    static constexpr const char* UINotEnoughCashPopup = "Popup/NotEnoughCashPopup";
    static constexpr const char* UIPackPopup = "Popup/PackPopup";
    static constexpr const char* UIUltimateFusionPackPopup = "Popup/UltimateFusionPackPopup";
    static constexpr const char* UITryNewHeroPopup = "Popup/TryNewHeroPopup";
    static constexpr const char* UIRewardRankingPopup = "Popup/RewardRankingPopup";
    static constexpr const char* UIEventChristmasEndlessPopup = "Popup/EventChristmasEndlessPopup";
    static constexpr const char* UIWinBossPopup = "Popup/WinBossPopup";
    static constexpr const char* UIResultTournamentPopup = "Popup/ResultTournamentPopup";
    static constexpr const char* UIWorldTournamentPopup = "Popup/WorldTournamentPopup";
    static constexpr const char* UIBoosterFindingPopup = "Popup/BoosterFindingPopup";
    static constexpr const char* UIEventSeasonPopup_New = "Popup/EventSeasonPopup_New";
    static constexpr const char* UIBattlePassUnlockVipPopup = "Popup/BattlePassUnlockVipPopup";

    // ---- Paths and texts ----
    static constexpr const char* AnimButtonScale = "ButtonScale";  // the button-press animation state
    static constexpr const char* CharacterColor = "Prefabs/Characters/Vexo/";  // fused heroes' models
    static constexpr const char* TextWatchVideo = "WATCH VIDEO";
    static constexpr const char* TextClaimReward = "CLAIM REWARD";
    static constexpr const char* NamePlayerTournament = "YOU";
    static constexpr const char* RemoveAdsOfferOneTime = "RemoveAdsOffer2";

    // ---- Fighters and combat ----
    static constexpr int MaxChar = 1;
    static constexpr int DefaultCharacter0 = 1;
    static constexpr int DefaultCharacter1 = 6;
    static constexpr float PlusMP = 5.f;  // energy per unblocked melee combo hit
    static constexpr float DistanceEffect = 0.5f;
    static constexpr float PercentToNextCombo = 0.25f;
    static constexpr float MaxToJump = 0.6f;
    static constexpr float Distance2Heroes = 3.f;
    static constexpr float DurationBuffX2Dame = 30.f;
    static constexpr float DelayTimeStartTutorial = 1.f;
    static constexpr int LayerUI = 5;
    static constexpr int PlayerNameLimit = 10;
    static constexpr int MinLevelFighter = 1;
    static constexpr int MaxLevelFighter = 7;

    // ---- Story levels at which features appear ----
    static constexpr int LevelShowBossEventPopup = 5;
    static constexpr int LevelShowHeroesPackPopup = 7;
    static constexpr int LevelShowPopupAgain = 5;
    static constexpr int LevelShowRatePopup = 4;
    static constexpr int LevelShowRatePopupAgain = 15;
    static constexpr int LevelShowDailyReward = 5;
    static constexpr int LevelStartShowAdsInter = 3;
    static constexpr int LengthMiniMap = 10;
    static constexpr int LengthMiniMapNew = 5;

    // ---- Rewards and timers (seconds) ----
    static constexpr int RewardCashAds = 10;
    static constexpr float DelayShowNoThanks = 2.f;
    static constexpr float DelayShowSkip = 1.f;
    static constexpr int RewardCashBossEvent = 35;
    static constexpr int WinEventTotalReward = 11;
    static constexpr int WinEventTotalHeroReward = 10;
    static constexpr int RewardCashSurvival = 50;
    static constexpr float PercentGetSkinSurvival = 0.4f;
    static constexpr float DurationCounterDown = 25.f;
    static constexpr int RewardCashEventProgressAds = 25;
    static constexpr int RewardCashTournament = 50;
    static constexpr int RemoveAdsOfferNum = 5;
    static constexpr float RemoveAdsOfferTime = 1.f;
    static constexpr int RewardCashRemoveAdsOffer = 50;
    static constexpr int RewardHeroIdRemoveAdsOffer = 7;
    static constexpr int MaxTimeFreeShakeDice = 3;
    static constexpr int AmountGoldShakeDice = 150;
    static constexpr int LengthProgressRewardInfo = 3;

    // ---- Tournament ----
    static constexpr int MaxCharTournamentStage1 = 8;
    static constexpr int MaxCharTournamentStage2 = 4;
    static constexpr int MaxCharTournamentStage3 = 2;
    static constexpr int MaxTournamentStage = 3;

    // ---- Shared lists and counters ----
    // Popups the boot builds ahead of their first push.
    static inline std::vector<std::string> CachePopupList{"Popup/DailyRewardPopup"};
    // Fighters whose render view is mirrored in the fusion animation.
    static inline std::vector<int> FlipCamTextureIdList{5, 12};
    // Story level from which the battle pass shows.
    static inline int levelShowBattlePass = 10;
    // Cash won by a cash booster; the win popup pays it out and resets it.
    static inline int RewardCashBoosterPopup = 0;
    // Fused heroes a boss event may field.
    static inline std::vector<int> BossEventMergeIdList{17, 18, 19, 20, 21, 23, 24, 25};
    // The daily-reward popup's grid.
    static inline int LengthRowDailyReward = 5;
    static inline int LengthColumnDailyReward = 6;
    // Random cash of the event reward popup's silver and gold boxes.
    static inline std::vector<int> CashEventSilverBox{25, 30, 35};
    static inline std::vector<int> CashEventGoldBox{40, 45, 50};
    // Cash range of a stage-tournament box.
    static inline engine::Vector2 RewardCashTournamentBox{25.f, 51.f};
    // Scale of a highlighted bracket line.
    static inline engine::Vector3 ScaleLineTournament{1.85f, 1.85f, 1.85f};
    // Scale of a highlighted event hero card.
    static inline engine::Vector3 ScaleEventCharItem{1.15f, 1.15f, 1.15f};
    // Mini-map node sizes.
    static inline engine::Vector2 MiniMapNormalSize{22.f, 58.f};
    static inline engine::Vector2 MiniMapBossSize{22.f, 69.f};
    // The remove-ads offers and the battles each needs, in order.
    static inline const std::vector<std::pair<std::string, int>> RemoveAdsOfferDict{{"RemoveAdsOffer1", 3},
                                                                                    {"RemoveAdsOffer2", 5}};
    // Skins granted by the second remove-ads offer.
    static inline std::vector<std::string> RewardSkinListRemoveAdsOffer{"Glover_2", "Glover_3", "Glover_4",
                                                                        "Glover_5", "Glover_6"};
    // Sizes of the saved hero-pack, daily-pack and cash-offer progress lists. They size saved lists,
    // so they are fixed.
    static constexpr int numberPack = 5;
    static constexpr int numberDailyPack = 4;
    static constexpr int numberCashOffer = 3;
    // Cash given instead of a skin already owned.
    static inline int numberCashForSkin = 100;
    // Hero-pack promotions shown.
    static inline int numberShowPromotePopup = 0;
    // Enemy of the lost match offered by the hero-pack promotion; -1 none.
    static inline int indexPreCharacter = -1;
    // Ranks up to this one show a medal icon.
    static inline int numberItemShowIconRanking = 3;

    // ---- Flags (all false at first) ----
    // The first battle is the tutorial.
    static inline bool IsInTutorialBattle = false;
    // The tutorial battle's analytics are pending; cleared when its result is booked.
    static inline bool IsTrackingTutorialBattle = false;
    // Double damage phase of the current battle.
    static inline bool IsMultipDame = false;
    // The next hub entry skips its tutorial and shows the hub transparent.
    static inline bool IsSkipChooseFighterMenu = false;
    // The lose popup may offer a replay (one per visit to the hub).
    static inline bool IsShowReplay = false;
    // The hub was reached from the pause popup's home button.
    static inline bool IsFromPauseMenuToMainMenu = false;
    // 2 during the double damage phase, else 1; combat multiplies damage by it.
    static int MultipX2Dame() { return IsMultipDame ? 2 : 1; }

    // ---- Signals (no subscriber, no call) ----
    static inline engine::Event<ChooseHeroItem*> actionChooseHero;
    static inline engine::Event<> actionHideButtonDailtRewrad;
    static inline engine::Event<> actionChangeTournament;
    static inline engine::Event<> actionUpdateOpponentTournament;
    static inline engine::Event<BoosterType> actionChooseBoosterInFindingMenu;
    static inline engine::Event<std::string> actionVibrateCamera;  // a shake name
    static inline engine::Event<> actionUpdateUIWhenUnlockVip;
    static inline engine::Event<> UpdateNumberAdsUnlockVipBattlePass;
    // (anchor, term, offset)
    static inline engine::Event<engine::Transform*, std::string, engine::Vector3> actionShowNotificationVip;
    static inline engine::Event<engine::Transform*, std::string, engine::Vector3> actionShowNotificationFree;
    static inline engine::Event<> updateShowButtonClaimAllInBattlePass;
    // Developer signal: the AI profile in use.
    static inline engine::Event<int> ShowIdConfigAI;

    // ---- Scene data of the instance ----
    // The lose animation; hidden when the component is created.
    engine::Ref<engine::GameObject> FighterAnimLose;
    // The tutorial's touch controls, battle buttons in tutorial step order.
    std::vector<engine::Ref<engine::VirtualButton>> touchButtonRigs;
    engine::Ref<engine::VirtualStick> touchDynamicJoyRigs;
    engine::Ref<engine::VirtualStick> joystick;
    // Grey materials of locked items.
    MaterialHandle GreyMaterial;
    MaterialHandle GreySoftMaskMaterial;
    MaterialHandle GreySoft_SoftMaskMaterial;
    MaterialHandle GreyDark_SoftMaskMaterial;
    MaterialHandle GreyMainMenu_SoftMaskMaterial;
    // Tween presets; an empty one means "no preset" (a fade without one does nothing).
    std::optional<ValueTween> valueAnimPopup = DefaultAnimPopup();
    std::optional<ValueTween> valueTopBar = Preset(0.5f);
    std::optional<ValueTween> valueGlowFrameAvatar = Preset(0.5f);
    // The HUD: the HP bars (the delayed layer follows after Delay, the white flash fades in
    // FloatEnd), the energy segments, and the hit counter's pop (to V2End.x, back to V2End.y)
    // and fade (after Delay).
    std::optional<ValueTween> valueHP = HudPreset(0.3f, 0.25f, 0.45f, {0.f, 0.f});
    std::optional<ValueTween> valueMP = HudPreset(0.3f, 0.f, 0.f, {0.f, 0.f});
    std::optional<ValueTween> valueTotalHit = HudPreset(0.3f, 0.f, 0.9f, {1.35f, 1.f});
    std::optional<ValueTween> valueBlackSceen = Preset(0.3f);
    std::optional<ValueTween> valueTutorialBattle = Preset(0.3f);
    // Combo banners (normal and Chinese) and their placement ranges.
    std::vector<SpriteHandle> Sprite_Text_Combo{SpriteHandle("Combo/Combo_Great"), SpriteHandle("Combo/Combo_Super"),
                                                SpriteHandle("Combo/Combo_Awesome"), SpriteHandle("Combo/Combo_Perfect")};
    std::vector<SpriteHandle> Sprite_TextChina_Combo{SpriteHandle("Combo/ComboCN_Great"), SpriteHandle("Combo/ComboCN_Super"),
                                                     SpriteHandle("Combo/ComboCN_Awesome"),
                                                     SpriteHandle("Combo/ComboCN_Perfect")};
    engine::Vector2 textComboValueX{-60.f, 60.f};
    engine::Vector2 textComboValueY{-30.f, 40.f};
    engine::Vector2 textComboAngle{-12.f, 12.f};
    // Mini-map.
    std::vector<SpriteHandle> BG_MiniMap;
    std::vector<SpriteHandle> spriteBackgroundMiniMapNext;
    // Fighter cards: [0] unlocked, [1] locked.
    std::vector<SpriteHandle> BG_Fighter_Item;
    // Daily reward cells.
    std::vector<SpriteHandle> BG_DR;
    std::vector<engine::Color> Color_DR_BGTextDay;
    std::vector<engine::Color> Color_DR_TextDay;
    SpriteHandle Sprite_DR_Cash;
    SpriteHandle spriteBGCurrent;
    // Events.
    SpriteHandle BG_Event_Season;
    SpriteHandle Sprite_Item_Cash_Event;
    std::vector<SpriteHandle> Sprite_Booster_Event;
    SpriteHandle SpriteCashBoosterChina;
    // Tournament items: [0] the player, [1] others; line colours and scale.
    std::vector<SpriteHandle> BG_Item_Tournament;
    std::vector<engine::Color> Color_Text_Tournament_Player;
    std::vector<MaterialHandle> Material_Text_Tournament;
    std::vector<engine::Color> Color_Line_Tournament;
    engine::Color colorLinePlayer = engine::Color::white();
    engine::Color colorLineOpponent = engine::Color::white();
    // Battle pass (normal and Christmas).
    std::vector<SpriteHandle> Dot_BattlePasss;
    std::vector<SpriteHandle> Dot_BattlePasss_Noel;
    std::vector<SpriteHandle> BG_Item_Noel;
    std::vector<SpriteHandle> box_BattlePass;
    std::vector<SpriteHandle> box_BattlePass_Noel;
    SpriteHandle token;
    SpriteHandle tokenNoel;
    SpriteHandle token_Small;
    SpriteHandle token_Small_Noel;
    // Ranking medals, cash icons ([0] up to 49, [1] 50 to 100, [2] above) and leaderboard tiers.
    std::vector<SpriteHandle> listIconRanking;
    SpriteHandle Sprite_Item_Cash;
    std::vector<SpriteHandle> listSpriteCash;
    std::vector<SpriteHandle> spriteBGItemRewardLeaderBoard;
    std::vector<SpriteHandle> spriteIconItemRewardLeaderBoard;
    std::vector<engine::Color> listColorTextRankReward;
    // Hub and booster backgrounds.
    SpriteHandle spriteBackgroundMainMenuNormal;
    SpriteHandle spriteBackgroundMainMenuTournament;
    SpriteHandle spriteBackgroundBoosterNormal;
    SpriteHandle spriteBackgroundBoosterEffect;
    // Christmas head items added to fighter models.
    PrefabHandle noelHatTemplate;
    PrefabHandle noelHornTemplate;
    // The cash-drop pickup's pool record (object id, template, copies).
    IntPoolData cashBoosterTemplate;
    IntPoolData& cashDropPickupData() { return cashBoosterTemplate; }
    const IntPoolData& cashDropPickupData() const { return cashBoosterTemplate; }
    std::vector<ColorCutSceneUltimate> listColorCutSceneUltimate;
    // The 3D fighter showcase of the hub and the merge screen.
    engine::Ref<FighterShowcase> fighterAnimationMergeController;
    // Combo-move feel, read by combat.
    engine::Ease easeSlowMotion = engine::Ease::OutQuad;
    float distanceMoveWhenCombo = 0.1f;
    float timeMoveWhenCombo = 0.2f;
    float timeDelayMove = 0.3f;
    float amountDecreaseWhenHitWall = 0.5f;

    // ---- Screens ----
    // Changes menu behind the scene-change overlay; the steps run on the instance so they outlive
    // the menus they close: overlay up, battle unloaded, every menu closed, `menu` pushed with the
    // overlay (engine::Ref<BaseUIMenu>) as its one init parameter, then the overlay fades out once
    // the hub's showcase is up (0.05 s) or, for any other menu, once the battle is initialised.
    static void ChangeScence(const std::string& menu);
    // Fades a popup's group in (isDisablePopup false) or out with valueAnimPopup on unscaled time,
    // then calls `action`. Without a group and with isSlowTimeScale it eases the time scale's
    // target to 0 instead (the pause); `action` is not called then.
    void AnimFadePopup(engine::CanvasGroup* canvasGroup, bool isDisablePopup, std::function<void()> action = nullptr,
                       bool isSlowTimeScale = false);
    // Kills a pending slow-time fade so the time scale cannot drop to 0 after a resume.
    void KillSlowTimeScale();
    void ShowFighterAnimationMergeController(bool show);

    // ---- Selection and results ----
    // The player's fighter for the next match, saved as the last selected one.
    static void SaveFightP1(int fighterId);
    static void SaveFightP1(const std::vector<int>& fighterIds);
    static void AddWinBattle();
    static void AddLoseBattle(GameMode mode);
    // Sets GameManager::PercentValue_P2 for the next match from the enemy's upgrade levels.
    // storyLevelIndex >= 0 scales by that story level instead of the player's progress.
    static void SetEnemyHpDmgScale(bool isBossEvent, int storyLevelIndex = -1);

    // ---- Fighter and skin look-ups (a miss gives 0, "", no sprite or false) ----
    // The fighter record's name; "" when the id is not in the fighter table.
    static std::string GetNameFighter(int id);
    static int GetIndexSkin(int fighterId, const std::string& skinName);
    static std::string GetNameSkin(int fighterId, int skinIndex);
    // The first fighter, in table order, whose name begins the skin name: its id goes to
    // `fighterId` and the index of its skin with that Name is returned (0 when none). 0 with id 0
    // when no fighter matches or the name is empty or "None".
    static int GetCharIdAndIndexSkin(const std::string& skinName, int& fighterId);
    static SpriteHandle GetAvatarSkin(const std::string& skinName);
    static SpriteHandle GetAvatarSkin(int fighterId, int skinIndex);
    // "Fighter1_2" -> "Fighter1", or "FIGHTER1 GOLD" for a skin whose NameSkin is not "Default".
    static std::string GetFullNameSkin(const std::string& skinName);
    static bool IsEventSkin(const std::string& skinName);
    // A skin for a story enemy, past the first two (three when the fighter has an event skin).
    static int RandomEnemySkin(int fighterId);
    static int RandomEnemySkinMerge(int fighterId);

    // ---- Combat ----
    static void PlaySoundRandomHit(BaseCharacter* fighter, const HitData& hitData);
    static void PlaySoundHit(BaseCharacter* fighter, SoundIndex index);
    // Places and starts the owner's pooled effect `effectValue.id`, mirrored by its attack side.
    static void SpawnEffect(BaseCharacter* owner, engine::Vector3 position, const EffectValue& effectValue);
    // The owner's pooled cash pickup, placed at `position`; nullptr when the pooled object is not one.
    CashDropPickup* SpawnBoosterObject(BaseCharacter* owner, engine::Vector3 position);

    // ---- Device ----
    // The flag of the device's country, else the flag table's no-country flag.
    static SpriteHandle GetCountryFlag();

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    static std::optional<ValueTween> DefaultAnimPopup();
    static std::optional<ValueTween> Preset(float duration);
    static std::optional<ValueTween> HudPreset(float duration, float floatEnd, float delay, engine::Vector2 v2End);
    engine::Routine CRChangeScene(std::string menu);

    engine::Tween tweenSlowTimeScale;
};
