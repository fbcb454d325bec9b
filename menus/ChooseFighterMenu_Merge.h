#pragma once
// The hub ("Menu/ChooseFighterMenuNew"): the menu the player sits in between fights. One cached
// instance serves the whole process, so its own flags (isFirstInit, isShowDailyRewardPopup) last
// for the process. On every visit it picks the story enemy of the next match and writes it into
// the hand-over values, refreshes the feature buttons, fills the hero cards of the card group with
// their showcase, updates the mini-map, and runs the entry popup chain, each popup waited for until
// its object is inactive; a popup without a screen is skipped. The first visit ends with the hand
// tutorial (run on GameManager so it outlives the hub). The player picks hero A and B on the cards
// and the merge button opens "Menu/MergeMenu" with the two cards.
//
// The hub never stays transparent: every visit starts with the whole menu shown and touchable.
#include "engine/core/GameObject.h"
#include "engine/core/Event.h"
#include "engine/tasks/Routine.h"
#include "foundation/BaseUIMenu.h"
#include "foundation/DateTime.h"
#include "foundation/ValueTween.h"
#include "data/AssetHandle.h"
#include "data/ConfigEnemyRecord.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

class ChooseHeroItem;
class ConfigFighter;
class FighterShowcase;
class GameRemoteConfig;
class ConfigGroupCharacterMain;
class MiniMapManager;
class MyButtonSpriteAnimation;

class ChooseFighterMenu_Merge : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(ChooseFighterMenu_Merge)

    static constexpr std::string_view kIdentifier = "Menu/ChooseFighterMenuNew";
    // The live hub, set when the menu object is created.
    static inline ChooseFighterMenu_Merge* I = nullptr;
    // Tries of the random fighter draw before the first selectable fighter is taken.
    static constexpr int kRandomEnemyTries = 100;
    // Seconds the merge button ignores taps after it appears; seconds between "Out" and the push.
    static constexpr float kMergeButtonIntro = 0.32f;
    static constexpr float kMergePushDelay = 0.085f;

    // ---- Set on the template ----
    std::vector<engine::Ref<ChooseHeroItem>> listFighterChoose;
    std::vector<engine::Ref<ChooseHeroItem>> listFighterNew;
    engine::Ref<MiniMapManager> MiniMapHolder;
    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<KivFramework::UI::BaseUIComp> TopBar;
    engine::Ref<engine::Animator> animatorPopup;
    engine::Ref<engine::GameObject> rightGroupObject;
    engine::Ref<engine::GameObject> leftGroupObject;
    engine::Ref<engine::Image> background;
    std::optional<ValueTween> valueCavansGroup;
    std::optional<ValueTween> valueMoving;
    engine::Ref<engine::CanvasGroup> canvasGroupTopBar;
    engine::Ref<engine::CanvasGroup> canvasGroupMinimap;
    engine::Ref<engine::GameObject> tutorialObject;
    engine::Ref<engine::Image> tutorialBackground;
    engine::Ref<engine::Image> tutorialCircle;
    engine::Ref<engine::RectTransform> rectTransformHand;
    engine::Ref<engine::Button> buttonSetting;
    engine::Ref<engine::Button> buttonMerge;
    engine::Ref<engine::Animator> animatorButtonMerge;
    engine::Ref<engine::Button> buttonBackInTournament;
    engine::Ref<engine::Button> ButtonDailyReward;
    engine::Ref<engine::Button> buttonEventChristmasEndless;
    engine::Ref<engine::Text> textCountdownButtonNoel;
    engine::Ref<engine::Button> buttonTournament;
    engine::Ref<engine::Text> timeRemainTournament;
    engine::Ref<engine::Button> ButtonEventSeason;
    engine::Ref<engine::Image> imageButtonEventSeason;
    engine::Ref<engine::GameObject> snowButtonMergeObject;
    engine::Ref<engine::GameObject> backgroundNoelObject;
    SpriteHandle spriteBattlePassNoel;
    SpriteHandle spriteBattlePassNormal;
    // Developer panel: hidden when the menu is created, without behaviour.
    engine::Ref<engine::GameObject> cheatObject;
    engine::Ref<engine::Button> buttonShowCheat;
    engine::Ref<engine::Button> buttonCloseCheat;
    engine::Ref<engine::InputField> inputNumberAI;
    engine::Ref<engine::Button> buttonSyncConfigAI;
    engine::Ref<engine::Button> buttonSyncLevelConfigNew;
    engine::Ref<engine::Button> buttonEnglish;
    engine::Ref<engine::Button> buttonChinese;
    engine::Ref<engine::Button> buttonChangeState;
    engine::Ref<engine::Text> textChangeState;
    engine::Ref<engine::Button> buttonSkipAds;
    engine::Ref<engine::Text> textSkipAds;
    engine::Ref<engine::Button> buttonUnlockAllCharacter;
    engine::Ref<engine::GameObject> chooseGroup;
    engine::Ref<engine::InputField> inputLevel;
    engine::Ref<engine::Button> buttonShowUINoel;
    engine::Ref<engine::Text> textButtonShowUINoel;
    engine::Ref<engine::GameObject> chooseMap;
    engine::Ref<engine::InputField> inputIdEnemy;
    engine::Ref<engine::Button> buttonShowButtonTournament;

    // ---- State ----
    std::optional<ConfigEnemyRecord> enemyInfo;
    engine::Ref<KivFramework::UI::BaseUIMenu> flashScreen;
    bool isFirstInit = true;
    bool isShowDailyRewardPopup = false;
    bool isShowEventSeasonPopup = false;
    bool hasClickItemHero = false;
    int indexHeroA = -1, indexHeroB = -1;
    int indexItemA = -1, indexItemB = -1;
    int lenghtListGroupCharacter = -1;
    std::vector<int> currentListCharacter;
    const ConfigFighter* configFighter = nullptr;
    const ConfigGroupCharacterMain* configGroupCharacterMain = nullptr;
    bool hasEffectShowNew = false;
    int indexGroup = 0;
    bool isLevelSetGroup = false;
    std::vector<int> listCharacterMergeHasShow;
    KivFramework::DateTime DateEndTournament;
    bool hasUseTryHero = false;
    bool hasChangeLevel = false;
    bool useCheatUnlockAllchar = false;
    bool isUseCheatShowUINoel = false;
    int numberGroupForCheat = -1;
    int indexMapForCheat = -1;
    int idCheatEnemy = -1;
    bool hasCheatIdEnemy = false;
    bool useCheatShowButtonTournament = false;
    // The merge button takes taps from this game time on.
    float mergeButtonReadyAt = 0.f;
    // The hand tutorial is running (it ignores un-chooses meanwhile).
    bool isTutorialShown = false;
    // The entry popup chain of this visit is still running.
    bool isChainRunning = false;
    // Whether the last card tap was taken (a card flips its choice only then).
    bool lastChoiceTaken = true;

    const std::optional<ConfigEnemyRecord>& EnemyInfo() const { return enemyInfo; }

    // ---- The screen ----
    void Init(const KivFramework::UI::InitParams& initParams) override;
    void Pop() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
    engine::Component* UiField(std::string_view name, int index) override;

    // ---- Visit ----
    void UpdateAllButton();
    void UpdateBattle();
    void SetShowButtonTournament();
    static std::string SetStringRemain(double seconds);
    void HideButtonDailtReward();
    void HideButtonEventNoel();
    void ChangeToTournament();
    void BackFromTournamentToMain();
    void ChangeEnemyBackToNormalLevel();
    void ActionWhenTRyHeroNew(int idTryHeroNew);
    void SetCanvasAlpha(float value);
    void ShowUINoel(bool isNoel);
    void ChangeMenuFight(std::function<void()> action, bool status);
    void SetIdEnemy(int id);
    void SetPositionHandFollowItemHero() {}
    void SetPositionHandFollowTransform() {}
    void ChangeStatusFighterAnim() {}
    void SetAudioItem(float volume);

    // ---- Cards (choice of hero A and B) ----
    bool SetCharacterShow();
    bool SetCharacterShowByIndexGroup(int group);
    void RunUpdateCharacter(bool reveal);
    void ChangeCharacterNotShowNew();
    void ResetCharacterShowByIndexGroup(int group);
    void ResetCharacterShow();
    // False when the hub ignores the tap (an un-choose during the hand tutorial): the card keeps
    // its state then.
    bool SetChooseHero(ChooseHeroItem* card);
    void UpdateUIAllItemWhenChooseHeroA();
    void UpdateUIWhenNotChooseAnyHero();
    void ResetColorAllItem();
    bool HasShowCharacterMerge(int indexHeroMerge);
    ChooseHeroItem* FindItemByIndexItem(int position) const;
    ChooseHeroItem* GetItemHeroByIndexItem(int position) const { return FindItemByIndexItem(position); }
    ChooseHeroItem* GetItemHero(int position) const { return FindItemByIndexItem(position); }
    ChooseHeroItem* GetItemByIndexHero(int hero) const;
    ChooseHeroItem* UpdateItemFighterChoose(int position, int hero);
    bool NotChooseAnyCharacter() const { return indexHeroA < 0 && indexHeroB < 0; }
    bool HasShowMergeButton() const { return indexHeroA >= 0 && indexHeroB >= 0; }
    int GetIndexItemHeroA() const { return indexItemA; }
    int GetIndexHeroA() const { return indexHeroA; }
    // A and B make a pair the fusion table knows.
    bool HasMergeRecord() const;
    void OnClickMerge();

    // The showcase and the remote values when they exist (the hub's pieces share these).
    static FighterShowcase* Showcase();
    static GameRemoteConfig* RemoteConfig();
    void ShowTournamentLook(bool tournament);
    // No card chosen, every card back to its own look, the merge button hidden.
    void ResetChoice();

    // Every screen the hub and its cards may push, for the host's list of screens not built yet.
    static std::vector<std::string> PushedScreens();

    // Built in code: the template registered under "UI/Menu/ChooseFighterMenuNew".
    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

    // ---- Step-wise tasks ----
    engine::Routine CRLoadThread();
    engine::Routine CRPushPopups();
    engine::Routine SetSnow(engine::Ref<KivFramework::UI::BaseUIMenu> screen);
    engine::Routine CRShowNewCharacter(std::vector<int> newList);
    engine::Routine RunAnimationScare(int pair);
    engine::Routine ShowMergeButton();
    engine::Routine ClickMergeButton();
    engine::Routine PushMergeMenuWhenTryHeroNew(int id);
    engine::Routine CRCountHideEventNoel();
    engine::Routine GreyAtEndOfFrame();
    // Runs on GameManager so it outlives the hub.
    static engine::Routine ShowTutorial(engine::Ref<ChooseFighterMenu_Merge> hub);

private:
    // Waits while the pushed screen is active; nothing for a push that returned none.
    static engine::Routine WaitClosed(engine::Ref<KivFramework::UI::BaseUIMenu> screen);
    KivFramework::UI::BaseUIMenu* PushPopup(std::string_view identifier, const KivFramework::UI::InitParams& params = {});
    void Ripple(int& lastFrame, const std::shared_ptr<bool>& running);
    // The cards of the reveal still to be swapped in: (old card, overlay card).
    std::vector<std::pair<engine::Ref<ChooseHeroItem>, engine::Ref<ChooseHeroItem>>> revealPairs;
    uint64_t eventNoelTask = 0;
    uint64_t tournamentSubscription = 0;
    std::vector<uint64_t> subscriptions;
};
