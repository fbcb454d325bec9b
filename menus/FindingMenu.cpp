/*
 * Runs the screen before a fight: it scrolls portraits until one lands on the opponent, shows a
 * boss straight away, or counts down a tournament's booster choice. Init resets the shared layout
 * and picks one of these three paths. Search and boss reach PushBattleMenu through CRVsDelay,
 * while the tournament first loads the battle in CRTournamentBattle. battleMenuAt lets only one
 * push through per Init. Objects are looked up again after waits, because they may be gone by
 * then.
 */
#include "menus/FindingMenu.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleCamera.h"
#include "combat/BattleManager.h"
#include "combat/MapInfo.h"
#include "data/AssetLookup.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigFlagCountry.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"
#include "foundation/CircularMovement.h"
#include "state/TopBar.h"
#include "menus/BoosterFindingController.h"
#include "menus/FighterAnimationInMergeMenu.h"
#include "menus/FindingEnemyItem.h"
#include "menus/MatchScreenKit.h"
#include "menus/MenuTemplate.h"
#include "services/GameTracking.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <utility>

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::InitParams;

namespace {

// The seconds and an "s" are appended, giving for example "Choose your booster 3s".
constexpr const char* kCountdownText = "Choose your booster ";
// Equals the length CreatePrefab gives Tournament_VSBattle_Init, so the next state starts as that
// one ends; change both together.
constexpr float kTournamentVsAfter = 0.3f;
// A 3 s search has 2.8 s of spin sound.
constexpr float kSoundEarlyStop = 0.2f;
constexpr float kAfterCountdown = 0.2f;
// Matches the 1 s length of Tournament_ShowFight, so the battle starts loading once that state has
// played.
constexpr float kAfterShowFight = 1.f;

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}
// Switches the component's whole game object, not just the component.
template <typename C>
void ShowComponent(const engine::Ref<C>& c, bool shown) {
    if (C* p = c.get()) p->gameObject()->SetActive(shown);
}
void Anchor(const engine::Ref<engine::RectTransform>& r, engine::Vector2 at) {
    if (engine::RectTransform* p = r.get()) p->set_anchoredPosition(at);
}
// Null when GlobalInfo is not up, or when its controller is absent or of another type.
FighterAnimationInMergeMenu* Showcase() {
    if (!GlobalInfo::IsInstanceValid()) return nullptr;
    return dynamic_cast<FighterAnimationInMergeMenu*>(GlobalInfo::I()->fighterAnimationMergeController.get());
}
// Only the first id in P2FighterID counts; an empty list or an unloaded table gives null.
const ConfigFighterRecord* Opponent() {
    const ConfigFighter* table = ConfigDataManager::configFighter;
    if (!table || GameManager::P2FighterID.empty()) return nullptr;
    return table->GetRecord(GameManager::P2FighterID[0]);
}

}  // namespace

void FindingMenu::Awake() {
    // Remembered before the magnifier starts circling, so Reset can put it back at its resting
    // place.
    if (CircularMovement* glass = moveCirle.get()) postionGlassDefault = glass->transform()->localPosition;
    // Serves as the upper bound for random picks; portraits added after this point are not drawn
    // until it is updated.
    lenghtListSpriteEnemy = static_cast<int>(listEnemyforRandom.size());
    if (engine::RecyclingList* list = recyclingList.get()) {
        // The list keeps the callback, so it holds a Ref that can be tested instead of a bare
        // `this`.
        engine::Ref<FindingMenu> self(this);
        list->SetDataSource(
            this, [] { return kCellCount; }, [](int) { return kCellSize; },
            [self](engine::GameObject* view, int index) {
                if (FindingMenu* m = self.get()) m->FillCellView(view, index);
            });
    }
    if (TopBar* bar = topBar.get()) bar->SetParentMenu(this);
}

void FindingMenu::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    openedAt_ = engine::Time::time();
    // A negative value means the battle menu has not been pushed since this opening;
    // PushBattleMenu tests it.
    battleMenuAt = -1.f;
    // When opened without parameters, the flag and name from the previous opening stay.
    if (!initParams.empty()) {
        const SpriteHandle* flag = KivFramework::UI::GetParam<SpriteHandle>(initParams, 0);
        flagEnemy = flag ? *flag : SpriteHandle();
        nameEnemyText = KivFramework::UI::GetParamText(initParams, 1);
    }
    // Runs before a layout is chosen, because the layouts show and move only the parts they need.
    Reset();
    const ConfigFighterRecord* opponent = Opponent();
    skinItemEnemy.reset();
    // An index outside the opponent's skins leaves the item unset, and OpponentAvatar then returns
    // null.
    if (opponent && GameManager::IndexSkinP2 >= 0 && GameManager::IndexSkinP2 < static_cast<int>(opponent->skinItems.size()))
        skinItemEnemy = opponent->skinItems[static_cast<size_t>(GameManager::IndexSkinP2)];
    if (engine::Animator* a = animatorFindingEnemy.get()) a->Play("Find_Match_Init", true);
    ShowComponent(textCountTime, false);
    // The load was started on the battle manager, so it has to be stopped there. Zero means that
    // no load is running.
    if (taskLoadLevel)
        if (BattleManager* b = MatchScreenKit::Battle()) b->StopCoroutine(taskLoadLevel);
    taskLoadLevel = 0;
    // Stays off until CRTournamentAnimation turns it on.
    if (engine::Animator* a = animatorTournament.get()) a->set_enabled(false);

    const GameData* data = GameData::I();
    const BattleManager* battle = MatchScreenKit::Battle();
    // The tournament is tested first, so it wins even when the level has a boss.
    if (GameManager::isPlayTournament)
        TournamentLayout();
    else if ((data && data->IndexSkinCurrentBossEvent() >= 0) || (battle && battle->isLevelHasBoss))
        BossLayout();
    else
        VersusSearch();

    if (engine::CanvasGroup* h = Holder.get()) h->set_alpha(1.f);
    if (engine::Text* t = nameCharacter.get()) {
        const ConfigFighter* table = ConfigDataManager::configFighter;
        const ConfigFighterRecord* me =
            table && !GameManager::P1FighterID.empty() ? table->GetRecord(GameManager::P1FighterID[0]) : nullptr;
        // While IsChina() holds, the fighter's name takes the place of the player's name; a
        // missing record gives an empty label.
        t->text = GameManager::IsChina() ? (me ? me->name : std::string()) : (data ? data->GetPlayerName() : std::string());
    }
    if (FighterAnimationInMergeMenu* showcase = Showcase()) showcase->PlayAnimationIdleCharacterMerge();
}

void FindingMenu::Reset() {
    if (CircularMovement* glass = moveCirle.get()) {
        glass->transform()->localPosition = postionGlassDefault;
        glass->SetMove(false);
    }
    Show(imageEnemyBossObject, false);
    Show(groupFindObject, false);
    Show(NoNameObject, false);
    Show(nameEnnemyObject, false);
    ShowComponent(nameBoss, false);
    // Undoes the wider spacing of TournamentLayout, which moves this image to -70.
    Anchor(rectImagePlayer, {-30.f, 0.f});
    Anchor(rectTransformListAvatarEnemy, {0.f, 0.f});
}

void FindingMenu::VersusSearch() {
    Show(normalObject, true);
    Show(tournamentObject, false);
    Show(groupFindObject, true);
    if (engine::RecyclingList* list = recyclingList.get()) {
        list->ReloadData();
        list->JumpToDataIndex(0);
    }
    Show(NoNameObject, true);
    Show(nameEnnemyObject, false);
    // The time has to be drawn first, as SetNumberAvatar derives the target cell from it.
    // CRVersusSearch then uses both.
    SetTimeFindindEnemy();
    SetNumberAvatar();
    StartCoroutine(CRVersusSearch());
}

// The upper bound is exclusive, so a search lasts 2, 3 or 4 whole seconds and the cast to int in
// SetNumberAvatar loses nothing.
void FindingMenu::SetTimeFindindEnemy() { timeFindingEnemy = static_cast<float>(engine::Random::Range(2, 5)); }
void FindingMenu::SetNumberAvatar() { numberAvatarShow = CellOfOpponent(static_cast<int>(timeFindingEnemy)); }

engine::Routine FindingMenu::CRVersusSearch() {
    if (CircularMovement* glass = moveCirle.get()) glass->SetMove(true);
    co_await engine::WaitForSeconds(kStartDelay);
    const float t = timeFindingEnemy;
    StartCoroutine(CRSearchSound(t - kSoundEarlyStop));
    engine::RecyclingList* list = recyclingList.get();
    // Without a list the search still takes its full time and ends in OnSearchFound, so the fight
    // is reached all the same.
    if (!list) {
        co_await engine::WaitForSeconds(t);
        OnSearchFound();
        co_return;
    }
    engine::Ref<FindingMenu> self(this);
    // The scroll has two legs that together last t. With numberAvatarShow at 41, the first runs
    // evenly to cell 20 and the second slows over 20 more cells to cell 40, the first one
    // FillCellView gives the opponent. timeBeforeFindEnemy must stay below the shortest search, 2
    // s, or the first leg has no time left.
    list->JumpToDataIndex(numberAvatarShow - 21, 0.f, 0.f, true, engine::RecyclingList::JumpEase::Linear, t - timeBeforeFindEnemy,
                          [self] {
                              FindingMenu* m = self.get();
                              if (!m) return;
                              // The finish state starts with the slowing leg, not when the
                              // portrait lands.
                              if (engine::Animator* a = m->animatorFindingEnemy.get()) a->Play("Find_Match_Finish", true);
                              if (engine::RecyclingList* l = m->recyclingList.get())
                                  l->JumpToDataIndex(m->numberAvatarShow - 1, 0.f, 0.f, true,
                                                     engine::RecyclingList::JumpEase::OutQuad, m->timeBeforeFindEnemy, [self] {
                                                         if (FindingMenu* n = self.get()) n->OnSearchFound();
                                                     });
                          },
                          engine::RecyclingList::LoopJumpDirection::Closest);
}

// Both callers pass the search time less kSoundEarlyStop, so the spin sound ends just before the
// opponent appears.
engine::Routine FindingMenu::CRSearchSound(float seconds) {
    MatchScreenKit::Sound(MenuSoundIndex::SPIN_FIND_ENEMY, true);
    co_await engine::WaitForSeconds(seconds);
    MatchScreenKit::StopSound(MenuSoundIndex::SPIN_FIND_ENEMY);
}

void FindingMenu::OnSearchFound() {
    MatchScreenKit::Sound(MenuSoundIndex::CHOOSE_ENEMY);
    // The delay to the battle starts here, so the name and flag set below stay on screen for
    // timeDelayStartFight seconds.
    StartCoroutine(CRVsDelay());
    const ConfigFlagCountry* countries = ConfigDataManager::configFlagCountry;
    std::string name;
    // The call returns the flag and fills `name` with it, replacing the values Init received.
    // Without the country table both are empty.
    flagEnemy = countries ? countries->GetRandomFlagName(name) : SpriteHandle();
    nameEnemyText = name;
    if (engine::Image* flag = imageFlagEnemy.get()) {
        flag->gameObject()->SetActive(true);
        flag->sprite = AssetLookup::Sprite(flagEnemy);
    }
    if (engine::Text* n = nameEnemy.get()) n->text = name;
    Show(NoNameObject, false);
    Show(nameEnnemyObject, true);
    if (CircularMovement* glass = moveCirle.get()) glass->SetMove(false);
    // Passes on the same flag and name that the screen shows, so the battle does not draw a
    // different pair.
    if (BattleManager* b = MatchScreenKit::Battle()) b->SetFlagNameEnemy(flagEnemy, name);
}

engine::Sprite* FindingMenu::OpponentAvatar() const {
    if (!skinItemEnemy) return nullptr;
    // The flipped portrait is preferred; the plain one is used when no flipped one is set.
    return AssetLookup::Sprite(skinItemEnemy->AvatarSkinFlip.IsSet() ? skinItemEnemy->AvatarSkinFlip : skinItemEnemy->AvatarSkin);
}

void FindingMenu::FillCellView(engine::GameObject* view, int dataIndex) {
    auto* cell = view ? view->GetComponent<FindingEnemyItem>() : nullptr;
    if (!cell) return;
    // With numberAvatarShow at 41, cells 0 to 39 get random portraits and every cell from 40 on
    // shows the opponent, so the landing cell must be numberAvatarShow - 1. A random portrait is
    // drawn anew at each fill.
    if (dataIndex < numberAvatarShow - 1) {
        cell->SetImageEnemy(lenghtListSpriteEnemy > 0
                                ? AssetLookup::Sprite(listEnemyforRandom[static_cast<size_t>(engine::Random::Range(0, lenghtListSpriteEnemy))])
                                : nullptr);
        return;
    }
    cell->SetImageEnemy(OpponentAvatar());
}

// Needs no search, so StartVs begins the delay to the battle at once.
void FindingMenu::BossLayout() {
    Show(normalObject, true);
    Show(tournamentObject, false);
    Anchor(rectImageBoss, {0.f, -8.f});
    Show(imageEnemyBossObject, true);
    if (FighterAnimationInMergeMenu* showcase = Showcase()) showcase->ShowEnemyBossAnimation();
    StartVs();
}

void FindingMenu::StartVs() {
    ShowComponent(imageFlagEnemy, false);
    const ConfigFighterRecord* opponent = Opponent();
    const std::string name = opponent ? opponent->name : std::string();
    if (engine::Text* t = nameBoss.get()) {
        t->text = name;
        t->gameObject()->SetActive(true);
    }
    // In a tournament this waits until CRTournamentBattle has loaded the battle.
    if (!GameManager::isPlayTournament)
        if (BattleManager* b = MatchScreenKit::Battle()) b->SetFlagNameEnemy(flagEnemy, name);
    StartCoroutine(CRVsDelay());
}

// In a tournament the delay ends without a push, because CRTournamentBattle pushes the menu after
// loading. The flag is read after the wait, so its value at that moment decides.
engine::Routine FindingMenu::CRVsDelay() {
    co_await engine::WaitForSeconds(timeDelayStartFight);
    if (!GameManager::isPlayTournament) PushBattleMenu(GameMode::VERSUS);
}

void FindingMenu::TournamentLayout() {
    Show(normalObject, false);
    Show(tournamentObject, true);
    StartCoroutine(CRTournamentAnimation());
    const GameData* data = GameData::I();
    if (engine::Text* t = namePlayerTournament.get()) t->text = data ? data->GetPlayerName() : std::string();
    // No country is drawn here: flag and name are the ones Init received or kept.
    if (engine::Image* i = iconFlagEnemyTournament.get()) i->sprite = AssetLookup::Sprite(flagEnemy);
    if (engine::Text* t = nameEnemyTournament.get()) t->text = nameEnemyText;
    if (engine::Image* i = iconFlagPlayerTournament.get()) i->sprite = AssetLookup::Sprite(GlobalInfo::GetCountryFlag());
    if (BoosterFindingController* row = boosterGroupPlayerController.get()) row->InitListItem();
    if (BoosterFindingController* row = boosterGroupEnemyController.get()) {
        row->ShowSearch();
        row->RunAutoSelectBooster();
    }
    // Must be set before CRBoosterCountdown starts, which counts this field down.
    timeRun = kTournamentCountdown;
    if (engine::Text* t = textCountTime.get()) {
        t->gameObject()->SetActive(true);
        // The full time is written here because the countdown waits kCountdownStartDelay before
        // its first update.
        t->text = kCountdownText + std::to_string(static_cast<int>(kTournamentCountdown)) + "s";
    }
    StartCoroutine(CRBoosterCountdown());
    Anchor(rectImageBoss, {70.f, -8.f});
    Show(imageEnemyBossObject, true);
    Anchor(rectImagePlayer, {-70.f, 0.f});
    if (FighterAnimationInMergeMenu* showcase = Showcase()) showcase->ShowEnemyBossAnimation();
    StartVs();
}

engine::Routine FindingMenu::CRTournamentAnimation() {
    engine::Animator* a = animatorTournament.get();
    if (!a) co_return;
    a->set_enabled(true);
    a->Play("Tournament_VSBattle_Init", true);
    co_await engine::WaitForSeconds(kTournamentVsAfter);
    // Looked up again, since the animator may be gone after the wait.
    if (engine::Animator* b = animatorTournament.get()) b->Play("Tournament_VSBattle", true);
}

engine::Routine FindingMenu::CRBoosterCountdown() {
    co_await engine::WaitForSeconds(kCountdownStartDelay);
    preTime = -1;
    // The first pass only records the starting second, so the tick sound needs a real change of
    // second.
    bool first = true;
    while (timeRun >= 0.f) {
        timeRun -= engine::Time::deltaTime();
        // Rounds up to the second in progress: 4.3 reads 5 and 0.4 reads 1. The cast cuts toward
        // zero, so a small overrun such as -0.01 still reads 1 rather than 0.
        const int s = static_cast<int>(timeRun) + 1;
        if (first) {
            preTime = s;
            first = false;
        } else if (s != preTime) {
            preTime = s;
            // Ticks once for each change to 3 or lower, for example when 4 turns into 3.
            if (s <= 3) MatchScreenKit::Sound(MenuSoundIndex::COUNT_TIME_TOURNAMENT);
        }
        if (engine::Text* t = textCountTime.get()) t->text = kCountdownText + std::to_string(s) + "s";
        // Leaves at once, without spending one more frame on the loop test.
        if (timeRun < 0.f) break;
        co_await engine::NextFrame();
    }
    ShowComponent(textCountTime, false);
    if (BoosterFindingController* row = boosterGroupEnemyController.get()) row->HideSettingObject();
    // The player's row is locked and an open booster popup closed before the fight is announced,
    // so the choice ends with the countdown.
    if (BoosterFindingController* row = boosterGroupPlayerController.get()) row->LockButtonInController();
    if (CanvasManager::IsSpecificUIShown(GlobalInfo::UIBoosterFindingPopup)) CanvasManager::Pop(GlobalInfo::UIBoosterFindingPopup);
    co_await engine::WaitForSeconds(kAfterCountdown);
    if (engine::Animator* a = animatorTournament.get()) a->Play("Tournament_ShowFight", true);
    MatchScreenKit::Sound(MenuSoundIndex::FIGHT_TOURNAMENT);
    GameTracking::TrackPlay();
    co_await engine::WaitForSeconds(kAfterShowFight);
    co_await CRTournamentBattle();
}

engine::Routine FindingMenu::CRTournamentBattle() {
    BattleManager* b = MatchScreenKit::Battle();
    if (b) {
        // Runs on the battle manager, and the handle is kept so that Init and BackMainMenu can
        // stop the load.
        taskLoadLevel = b->StartCoroutine(b->LoadBattle(true, false));
        co_await engine::WaitForRoutine(taskLoadLevel);
        // Back to zero, so those two do not try to stop a load that has finished.
        taskLoadLevel = 0;
    }
    co_await engine::NextFrame();
    const ConfigCustomBoss* bosses = ConfigDataManager::configCustomBoss;
    const CustomBossInfor* boss = bosses && !GameManager::P2FighterID.empty() ? bosses->GetRecord(GameManager::P2FighterID[0]) : nullptr;
    // An opponent without a custom boss record, or whose record names no intro, gets
    // CutSceneIntroNormal.
    const std::string intro = boss && !boss->animationCutSceneIntro.empty() ? boss->animationCutSceneIntro : "CutSceneIntroNormal";
    if (BattleManager* m = MatchScreenKit::Battle()) m->InitCutSceneIntro(intro);
    co_await engine::NextFrame();
    if (BattleManager* m = MatchScreenKit::Battle()) {
        const engine::Text* n = nameEnemyTournament.get();
        // Uses the name on the label; nameEnemyText stands in when the label is missing.
        m->SetFlagNameEnemy(flagEnemy, n ? n->text : nameEnemyText);
    }
    // No mode is passed, so the current game mode stays as it is.
    PushBattleMenu(std::nullopt);
}

void FindingMenu::PushBattleMenu(std::optional<GameMode> mode) {
    // Later calls in the same opening do nothing, so the menu is not pushed twice.
    if (battleMenuAt >= 0.f) return;
    // Stored relative to the opening: opened at 12.0 and pushed at 16.5 gives 4.5. Any value from
    // zero up also closes the guard above.
    battleMenuAt = engine::Time::time() - openedAt_;
    if (mode)
        if (GameData* data = GameData::I()) data->SetCurrentGameMode(*mode);
    BattleManager* b = MatchScreenKit::Battle();
    if (b) b->SetOnOffLightMainMenu(false);
    if (MapInfo* map = MapInfo::Find()) map->BackToNormalFogColorMap();
    if (b)
        if (BaseCharacter* player = b->PlayerCharacter()) player->UpdateHPStat();
    // The battle menu is pushed while this one is still open, so there is no gap between the two.
    CanvasManager::Push(GlobalInfo::UIBattleMenu);
    Pop();
    if (GlobalInfo::IsInstanceValid()) GlobalInfo::I()->ShowFighterAnimationMergeController(false);
    if (BattleCamera::IsInstanceValid()) BattleCamera::I()->SetGreyScaleScreen();
}

void FindingMenu::BackMainMenu() {
    // Cleared on leaving, because Init would otherwise choose the tournament layout at the next
    // opening.
    GameManager::isPlayTournament = false;
    GameManager::isInitTournament = false;
    if (taskLoadLevel)
        if (BattleManager* b = MatchScreenKit::Battle()) b->StopCoroutine(taskLoadLevel);
    taskLoadLevel = 0;
    GlobalInfo::ChangeScence(GlobalInfo::UIChooseFighterMenu);
}

// A second form of the search, which slides a plain list of images instead of the recycling list
// and also ends in OnSearchFound. It reads heightListAvatar, so SetNumberAvatarShowAndShowAvatar
// has to run first.
void FindingMenu::FindEnemy() {
    StartCoroutine(CRSearchSound(timeFindingEnemy - kSoundEarlyStop));
    engine::RectTransform* list = rectTransformListAvatarEnemy.get();
    if (!list) return;
    engine::Ref<FindingMenu> self(this);
    // The starting x is kept for the whole slide; only y moves. A height of 2000 ends at 1726.
    const engine::Vector2 at = list->anchoredPosition();
    engine::Tween::To([list] { return list->anchoredPosition().y; },
                      [list, at](float y) { list->set_anchoredPosition({at.x, y}); }, heightListAvatar - 274.f, timeFindingEnemy)
        .SetTarget(list)
        .OnComplete([self] {
            if (FindingMenu* m = self.get()) m->OnSearchFound();
        });
}

// Shows ten portraits per second of search: 3 s asks for 30. If the list holds only 25, the height
// covers those 25 cells.
void FindingMenu::SetNumberAvatarShowAndShowAvatar() {
    const int shown = static_cast<int>(10.f * timeFindingEnemy);
    for (size_t i = 0; i < listAvatarEnemy.size(); ++i)
        if (engine::Image* img = listAvatarEnemy[i].get()) img->gameObject()->SetActive(static_cast<int>(i) < shown);
    heightListAvatar = kCellSize * static_cast<float>(std::min<int>(shown, static_cast<int>(listAvatarEnemy.size())));
}

// Must use the same count as SetNumberAvatarShowAndShowAvatar, so that the opponent is the last
// visible portrait. With 3 s and at least 30 images, 0 to 28 are random and 29 is the opponent.
void FindingMenu::SetAvatarEnemy() {
    const int shown = std::min<int>(static_cast<int>(10.f * timeFindingEnemy), static_cast<int>(listAvatarEnemy.size()));
    for (int i = 0; i < shown; ++i)
        if (engine::Image* img = listAvatarEnemy[static_cast<size_t>(i)].get())
            img->sprite = i == shown - 1 ? OpponentAvatar()
                          : lenghtListSpriteEnemy > 0
                              ? AssetLookup::Sprite(listEnemyforRandom[static_cast<size_t>(engine::Random::Range(0, lenghtListSpriteEnemy))])
                              : nullptr;
}

void FindingMenu::SetAvatarEnemyBossEvent() {
    if (!listAvatarEnemy.empty())
        if (engine::Image* img = listAvatarEnemy[0].get()) img->sprite = OpponentAvatar();
}

// Fades the holder out, then runs the action. Without a holder or fade settings the action runs at
// once, so the caller's next step is not lost; an empty action is accepted.
void FindingMenu::ChangeMenuFight(std::function<void()> action) {
    engine::CanvasGroup* h = Holder.get();
    if (!h || !valueCavansGroup) {
        if (action) action();
        return;
    }
    // Blocks input on the holder while it fades.
    h->interactable = false;
    valueCavansGroup->Apply(engine::Tween::To([h] { return h->alpha(); }, [h](float a) { h->set_alpha(a); },
                                               valueCavansGroup->FloatEnd, valueCavansGroup->Duration)
                                .SetTarget(h))
        .OnComplete([action] {
            if (action) action();
        });
}

void FindingMenu::OnCloned(const engine::CloneMap& map) {
    tileObject.Remap(map);
    vsObject.Remap(map);
    nameCharacter.Remap(map);
    nameEnemy.Remap(map);
    nameBoss.Remap(map);
    imageFlagEnemy.Remap(map);
    // The images are remapped one by one. listEnemyforRandom has no line here because it holds
    // asset handles, not references to objects in the menu.
    for (auto& a : listAvatarEnemy) a.Remap(map);
    rectTransformListAvatarEnemy.Remap(map);
    Holder.Remap(map);
    NoNameObject.Remap(map);
    nameEnnemyObject.Remap(map);
    moveCirle.Remap(map);
    groupFindObject.Remap(map);
    imageEnemyBossObject.Remap(map);
    rectImageBoss.Remap(map);
    rectImagePlayer.Remap(map);
    findingEnemyItemTemplate.Remap(map);
    recyclingList.Remap(map);
    animatorFindingEnemy.Remap(map);
    normalObject.Remap(map);
    tournamentObject.Remap(map);
    iconFlagPlayerTournament.Remap(map);
    namePlayerTournament.Remap(map);
    iconFlagEnemyTournament.Remap(map);
    nameEnemyTournament.Remap(map);
    boosterGroupPlayerController.Remap(map);
    boosterGroupEnemyController.Remap(map);
    textCountTime.Remap(map);
    animatorTournament.Remap(map);
    topBar.Remap(map);
}

// Builds the menu's object tree in code and wires each part to its field. Ownership of the root
// passes to the caller, and the menu component lives on that root.
std::unique_ptr<engine::GameObject> FindingMenu::CreatePrefab() {
    using T = MenuTemplate;
    auto root = engine::ui::CreateDetachedObject("FindingMenu");
    engine::RectTransform::Of(root.get())->StretchToParent();
    auto* menu = root->AddComponent<FindingMenu>();
    menu->_UILayer = eUILayer::Menu;
    // Created first because the visible parts hang below it, which lets ChangeMenuFight fade them
    // together.
    menu->Holder = T::Group("Holder", root.get());
    engine::GameObject* holder = menu->Holder->gameObject();
    engine::GameObject* bar = T::Object("TopBar", holder);
    auto* topBar = bar->AddComponent<TopBar>();
    topBar->ImgSoftCurrency = T::Image("ImgSoftCurrency", bar);
    menu->topBar = topBar;
    menu->tileObject = T::Object("tileObject", holder);
    menu->vsObject = T::Object("vsObject", holder);
    menu->nameCharacter = T::Text("nameCharacter", holder);
    menu->rectImagePlayer = engine::RectTransform::Of(T::Object("ImagePlayer", holder));

    engine::GameObject* normal = T::Object("normalObject", holder);
    menu->normalObject = normal;
    // These names must match the strings passed to Play in Init and CRVersusSearch.
    menu->animatorFindingEnemy = T::Animator(normal, {{"Find_Match_Init", 0.5f}, {"Find_Match_Finish", 0.5f}});
    engine::GameObject* find = T::Object("groupFindObject", normal, false);
    menu->groupFindObject = find;
    engine::GameObject* listObject = T::Object("RecyclingList", find);
    // The list is three cells high, so about three portraits are in view at a time.
    engine::RectTransform::Of(listObject)->set_sizeDelta({kCellSize, kCellSize * 3.f});
    auto* list = listObject->AddComponent<engine::RecyclingList>();
    list->loop = true;
    engine::GameObject* cell = T::Object("FindingEnemyItem", listObject, false);
    engine::RectTransform::Of(cell)->set_sizeDelta({kCellSize, kCellSize});
    // FillCellView looks for this component on each view and skips views without it.
    auto* item = cell->AddComponent<FindingEnemyItem>();
    item->imageEnemy = T::Image("imageEnemy", cell);
    list->cellTemplate = cell;
    menu->findingEnemyItemTemplate = item;
    menu->recyclingList = list;
    menu->rectTransformListAvatarEnemy = engine::RectTransform::Of(T::Object("ListAvatarEnemy", find));
    engine::GameObject* glass = T::Object("Magnifier", find);
    menu->moveCirle = glass->AddComponent<CircularMovement>();
    menu->NoNameObject = T::Object("NoNameObject", normal, false);
    engine::GameObject* found = T::Object("nameEnnemyObject", normal, false);
    menu->nameEnnemyObject = found;
    menu->imageFlagEnemy = T::Image("imageFlagEnemy", found);
    menu->nameEnemy = T::Text("nameEnemy", found);
    engine::GameObject* boss = T::Object("imageEnemyBossObject", holder, false);
    menu->imageEnemyBossObject = boss;
    menu->rectImageBoss = engine::RectTransform::Of(boss);
    menu->nameBoss = T::Text("nameBoss", holder, false);

    engine::GameObject* tournament = T::Object("tournamentObject", holder, false);
    menu->tournamentObject = tournament;
    // The first and last lengths are tied to kTournamentVsAfter and kAfterShowFight, which time
    // the steps around these states.
    menu->animatorTournament = T::Animator(tournament, {{"Tournament_VSBattle_Init", 0.3f},
                                                        {"Tournament_VSBattle", 1.f},
                                                        {"Tournament_ShowFight", 1.f}});
    menu->iconFlagPlayerTournament = T::Image("iconFlagPlayerTournament", tournament);
    menu->namePlayerTournament = T::Text("namePlayerTournament", tournament);
    menu->iconFlagEnemyTournament = T::Image("iconFlagEnemyTournament", tournament);
    menu->nameEnemyTournament = T::Text("nameEnemyTournament", tournament);
    menu->boosterGroupPlayerController = T::Object("boosterGroupPlayer", tournament)->AddComponent<BoosterFindingController>();
    menu->boosterGroupEnemyController = T::Object("boosterGroupEnemy", tournament)->AddComponent<BoosterFindingController>();
    menu->textCountTime = T::Text("textCountTime", tournament, false);
    // Adds twelve handles, Avatar/Decoy_0 to Avatar/Decoy_11, as the pool for the random
    // portraits.
    for (int i = 0; i < 12; ++i) menu->listEnemyforRandom.emplace_back("Avatar/Decoy_" + std::to_string(i));
    return root;
}

// Registers the building function under the menu's identifier, not a finished object.
void FindingMenu::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &FindingMenu::CreatePrefab); }
