/*
 * Turns two hero cards into a fused fighter and plays the fusion cinematic while the next stage is
 * made ready. Init checks the pair, writes the fused hero to the GameManager statics and starts
 * the cinematic, which in turn starts the background load. The change of active scene then starts
 * the battle route or the tournament route. The battle route leads to Continue, which opens the
 * opponent search or, in the tutorial, the battle. Since this spans many frames, delayed callbacks
 * check a Ref, and in several places the opening number, before they touch the menu.
 */
#include "menus/MergeMenu.h"

#include "menus/ChooseHeroItem.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleCamera.h"
#include "combat/BattleManager.h"
#include "combat/MapInfo.h"
#include "data/ConfigAnimationMerge.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigMergeHeroes.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/media/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"
#include "foundation/ChangeScenePopup.h"
#include "foundation/Utility.h"
#include "menus/AnimationMergeItem.h"
#include "menus/FighterAnimationInMergeMenu.h"
#include "menus/FighterMergeAnimationItem.h"
#include "services/GameAds.h"
#include "services/GameTracking.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameRemoteConfig.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::CanvasManager;
using KivFramework::UI::InitParams;

namespace {

void PlaySound(MenuSoundIndex index) {
    if (AudioManager* audio = AudioManager::I()) audio->PlaySound(index);
}

// The fighter id of a card parameter: an int, or a card through the cards' own reader.
std::optional<int> HeroOf(const std::any& param) {
    // The pointer form of any_cast gives null for another type instead of throwing, so the kinds
    // can be tried in turn.
    if (const int* id = std::any_cast<int>(&param)) return *id;
    // The hub hands over its two cards.
    if (ChooseHeroItem* const* card = std::any_cast<ChooseHeroItem*>(&param))
        return *card ? std::optional<int>((*card)->indexHero) : std::nullopt;
    // Last comes a reader set from outside, for card types not known here; it may be unset.
    if (MergeMenu::CardHero) return MergeMenu::CardHero(param);
    return std::nullopt;
}

}  // namespace

// Refs copied from the template must be turned to the clone's own children. A new Ref field needs
// a line here too, or the clone would drive the template's object.
void MergeMenu::OnCloned(const engine::CloneMap& map) {
    nameCharacterA.Remap(map);
    nameCharacterB.Remap(map);
    nameCharacterMerge.Remap(map);
    twoCharacterObject.Remap(map);
    canvasGroupMergeCharacter.Remap(map);
    effectMergeObject.Remap(map);
    tranformObjectEffectAndMerge.Remap(map);
    charMergeImg.Remap(map);
    mergeCharacterObject.Remap(map);
}

// Reads the first two parameters and looks up their fusion; a missing one is refused like an
// unreadable one. On false the way back to the hub has already begun, so the caller must just
// stop. The fusion record and the GameManager index are written on success only.
bool MergeMenu::TakePair(const InitParams& params) {
    itemCharacterA = params.size() > 0 ? params[0] : KivFramework::UI::InitParam();
    itemCharacterB = params.size() > 1 ? params[1] : KivFramework::UI::InitParam();
    const std::optional<int> a = HeroOf(itemCharacterA);
    const std::optional<int> b = HeroOf(itemCharacterB);
    if (!a || !b) {
        RefuseAndReturn("the merge screen needs two hero cards");
        return false;
    }
    indexHeroA = *a;
    indexHeroB = *b;
    ConfigMergeHeroes* merges = ConfigDataManager::configMergeHeroes;
    // The same hero twice, or no merge table, gives -1 and so no record, the same outcome as a
    // pair without a fusion. An id of 0 or more also proves that merges is not null for the next
    // line.
    const int id = merges && indexHeroA != indexHeroB ? merges->GetIndexConfigCharacterAfterMerge(indexHeroA, indexHeroB) : -1;
    const MergeHeroesRecord* record = id >= 0 ? merges->GetRecord(id) : nullptr;
    if (!record) {
        RefuseAndReturn("heroes " + std::to_string(indexHeroA) + " and " + std::to_string(indexHeroB) +
                        " have no fusion");
        return false;
    }
    // A copy, so the coroutines that read it later do not depend on the table.
    currentMergeHeroRecord = *record;
    GameManager::indexConfigMergeCharacter = id;
    return true;
}

void MergeMenu::RefuseAndReturn(const std::string& why) {
    engine::Debug::LogError("MergeMenu: " + why + "; back to the hub");
    // Init may already have put the canvas on the showcase camera, so the name is cleared before
    // leaving.
    GameManager::SetCanvasCamera("");
    GlobalInfo::ChangeScence(GlobalInfo::UIChooseFighterMenu);
}

// Starts an opening from scratch. It first cuts off what an earlier opening left running, then
// resets the state, then checks the pair; labels, fighter data and the cinematic follow only once
// the pair is accepted.
void MergeMenu::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // The new number makes callbacks of an earlier opening fail their check: one that captured 3
    // does nothing once this is 4.
    ++opening_;
    if (backgroundTask_) {
        // This task runs on the game manager, not on the menu, so it is stopped by its id.
        engine::RoutineScheduler::Stop(backgroundTask_);
        backgroundTask_ = 0;
    }
    engine::SceneManager::activeSceneChanged.Remove(sceneSubscription_);
    sceneSubscription_ = 0;
    hasRouted_ = false;
    hasContinued_ = false;
    shake_.Kill();
    fade_.Kill();
    // Cleared before TakePair, so a refused pair leaves no data of the previous opening behind.
    indexHeroA = indexHeroB = indexHeroMerge = -1;
    indexSkinCharacterMerge = 0;
    currentMergeHeroRecord.reset();
    animationMergeRecord.reset();

    FighterAnimationInMergeMenu* showcase = FighterAnimationInMergeMenu::Get();
    AnimationMergeItem* stage = showcase ? showcase->animationMergeItem.get() : nullptr;
    // 1
    if (stage && stage->cam) GameManager::SetCanvasCamera(std::string(stage->cam->gameObject()->name.view()));
    // 2
    if (!TakePair(initParams)) return;
    if (engine::GameObject* two = twoCharacterObject.get()) two->SetActive(true);
    if (engine::CanvasGroup* group = canvasGroupMergeCharacter.get()) group->set_alpha(0.f);
    if (engine::GameObject* effect = effectMergeObject.get()) effect->SetActive(false);
    if (engine::Text* t = nameCharacterA.get()) t->text = GlobalInfo::GetNameFighter(indexHeroA);
    if (engine::Text* t = nameCharacterB.get()) t->text = GlobalInfo::GetNameFighter(indexHeroB);

    // The fused hero.
    const MergeHeroesRecord& merge = *currentMergeHeroRecord;
    // Kept in a static because CRLoadBackground waits by it later.
    GameManager::timeRunAnimationAfterMerge = merge.timeRunAnimationMerge;
    indexHeroMerge = merge.indexHeroMerge;
    const int skinA = showcase ? showcase->GetIndexSkinCharacterA() : 0;
    const int skinB = showcase ? showcase->GetIndexSkinCharacterB() : 0;
    // TakePair has succeeded, so the merge table is known to exist here.
    const int skin = ConfigDataManager::configMergeHeroes->GetSkinMergeCharacter(skinA, skinB, indexHeroA, indexHeroMerge);
    // A negative answer falls back to skin 0.
    indexSkinCharacterMerge = skin < 0 ? 0 : skin;
    // Slot 0 holds the player's fused fighter and is read back by the tournament route. An empty
    // list is grown first so that the index exists.
    if (GameManager::P1FighterID.empty()) GameManager::P1FighterID.resize(1);
    GameManager::P1FighterID[0] = indexHeroMerge;
    GameManager::IndexSkinMerge = indexSkinCharacterMerge;
    if (engine::Text* t = nameCharacterMerge.get()) t->text = GlobalInfo::GetNameFighter(indexHeroMerge);

    // The cinematic.
    const ConfigAnimationMerge* cinematics = ConfigDataManager::configAnimationMerge;
    const int count = cinematics ? static_cast<int>(cinematics->records.size()) : 0;
    // The index must stay below count, since it picks the record on the next line. Without records
    // it is 0 and the record stays empty, so the delays taken from it count as 0 s.
    indexAnimationCurrent = count > 0 ? engine::Random::Range(0, count) : 0;
    if (count > 0) animationMergeRecord = cinematics->records[static_cast<size_t>(indexAnimationCurrent)];
    delayHideTwoCharacter = animationMergeRecord ? animationMergeRecord->timeHideTwoCharacter : 0.f;
    // Cinematic 0 has its own sound, played after the animation is started; the others get this
    // one before it.
    if (indexAnimationCurrent != 0) PlaySound(MenuSoundIndex::FUSION_JUMP);
    // Decides who hides the two fighters: the callback given to the animation, or the timer below,
    // never both.
    const bool hideAtEnd = animationMergeRecord && animationMergeRecord->hideTwoCharacterAfterFinishAnim;
    engine::Ref<MergeMenu> self(this);
    // Captured by value along with self: self tells whether the menu still exists, opening whether
    // it is still the same visit.
    const uint64_t opening = opening_;
    std::function<void()> hide;
    if (hideAtEnd)
        hide = [self, opening] {
            if (MergeMenu* m = self.get(); m && m->opening_ == opening) m->HideTwoCharacter();
        };
    if (showcase) showcase->PlayAnimationTwoFighterAfterMerge(hide, indexAnimationCurrent);
    if (!hideAtEnd)
        StartCoroutine(KivFramework::Utility::CRDelayFunction(delayHideTwoCharacter, [self, opening] {
            if (MergeMenu* m = self.get(); m && m->opening_ == opening) m->HideTwoCharacter();
        }));
    if (indexAnimationCurrent == 0) PlaySound(MenuSoundIndex::FUSION);
    StartCoroutine(CRCinematic());
    StartCoroutine(CRHideSlots());
}

// The two fighters stand on the showcase stage while their names hang in this menu's tree, so both
// places are cleared. Either may be absent.
void MergeMenu::HideTwoCharacter() {
    if (FighterAnimationInMergeMenu* showcase = FighterAnimationInMergeMenu::Get())
        if (AnimationMergeItem* stage = showcase->animationMergeItem.get()) stage->CleanFighter();
    if (engine::GameObject* two = twoCharacterObject.get()) two->SetActive(false);
}

// Empties the showcase slots and puts the fused hero in place, then releases render textures one
// frame later. The showcase is looked up again after each wait, as it may have gone in between.
engine::Routine MergeMenu::CRHideSlots() {
    // After the cinematic copied the two models.
    co_await engine::WaitForEndOfFrame{};
    if (FighterAnimationInMergeMenu* showcase = FighterAnimationInMergeMenu::Get()) {
        showcase->ShowItem(false);
        showcase->SetCharacterMerge(indexHeroMerge, indexSkinCharacterMerge);
    }
    co_await engine::NextFrame{};
    if (FighterAnimationInMergeMenu* showcase = FighterAnimationInMergeMenu::Get()) showcase->ReleaseRenderTextures(2);
}

// The times add up: with timeShowEffectMerge at 1 s the effect appears at 1 s, the shake starts at
// 1.65 s and the fused hero starts to fade in at 1.7 s, fully shown at about 2 s. The shake lasts
// 1 s, so it is still running through the fade.
engine::Routine MergeMenu::CRCinematic() {
    co_await engine::WaitForSeconds(animationMergeRecord ? animationMergeRecord->timeShowEffectMerge : 0.f);
    if (engine::GameObject* effect = effectMergeObject.get()) effect->SetActive(true);
    co_await engine::WaitForSeconds(0.65f);
    if (engine::Transform* holder = tranformObjectEffectAndMerge.get())
        shake_ = engine::DOShakePosition(holder, 1.f, 110.f, 800, 90.f, false, true).SetEase(engine::Ease::InOutSine);
    co_await engine::WaitForSeconds(0.05f);
    if (engine::CanvasGroup* group = canvasGroupMergeCharacter.get()) {
        // The fade may outlast the group, so it works through a Ref: a lost group reads as fully
        // shown and takes no writes.
        engine::Ref<engine::CanvasGroup> g(group);
        fade_ = engine::Tween::To([g] { return g ? g->alpha() : 1.f; },
                                  [g](float v) {
                                      if (engine::CanvasGroup* c = g.get()) c->set_alpha(v);
                                  },
                                  1.f, 0.3f)
                    .SetTarget(group);
    }
    if (currentMergeHeroRecord) PlaySound(currentMergeHeroRecord->musicFusion);
    if (FighterAnimationInMergeMenu* showcase = FighterAnimationInMergeMenu::Get()) showcase->PlayAnimationCharacterMerge();
    // Started on the game manager so that the load does not hang on this menu's life. It therefore
    // gets a Ref and the opening number to check, and its id is kept so that Init can stop it.
    if (GameManager* gm = GameManager::Live()) backgroundTask_ = gm->StartCoroutine(CRLoadBackground(engine::Ref<MergeMenu>(this), opening_));
}

// Clears other UI, waits out the fused hero's animation and sees to the map's scene, which leads
// to OnActiveSceneChanged. The parameters are taken by value because a coroutine goes on after its
// caller has returned. It then stays suspended until the menu closes, to give the picture its live
// texture back.
engine::Routine MergeMenu::CRLoadBackground(engine::Ref<MergeMenu> self, uint64_t opening) {
    CanvasManager::DestroyAllUICanDestroy();
    // A timeRunAnimationAfterMerge of 2 s makes this wait 2.05 s.
    co_await engine::WaitForSeconds(GameManager::timeRunAnimationAfterMerge + 0.05f);
    MergeMenu* menu = self.get();
    GameManager* gm = GameManager::Live();
    // During the wait the menu may have been destroyed or opened again, or the game manager may
    // have gone; each of these ends the load.
    if (!menu || menu->opening_ != opening || !gm) co_return;

    // Subscribed before a scene is loaded or made active, so a change that comes at once is not
    // missed.
    menu->sceneSubscription_ = engine::SceneManager::activeSceneChanged.Add(menu, [self, opening](engine::Scene*, engine::Scene*) {
        if (MergeMenu* m = self.get(); m && m->opening_ == opening) m->OnActiveSceneChanged();
    });
    const std::string mapName = gm->GetCurrentConfigMapItem().nameMap;
    // Three cases: a loaded stage is made active, or routed at once if it is active already; an
    // unregistered one is routed by hand after the load call; a registered one is loaded and the
    // event does the routing.
    engine::Scene* target = engine::SceneManager::GetSceneByName(mapName);
    if (target && target->isLoaded()) {
        // Already there: no change of the active scene would ever come.
        if (engine::SceneManager::GetActiveScene() == target) menu->OnActiveSceneChanged();
        else engine::SceneManager::SetActiveScene(target);
    } else if (!engine::SceneManager::IsRegistered(mapName)) {
        // Nothing will load; the battle load reports the missing stage and goes back to the hub.
        gm->LoadScene();
        menu->OnActiveSceneChanged();
    } else {
        gm->LoadScene();
    }

    // The fused hero's picture is frozen while the battle builds behind it.
    menu = self.get();
    // The scene steps above may have closed the menu, hence the fresh look-up before it is used.
    if (!menu) co_return;
    engine::Ref<engine::Texture> live;
    std::unique_ptr<engine::Texture> snapshot;
    if (engine::RawImage* img = menu->charMergeImg.get()) {
        FighterAnimationInMergeMenu* showcase = FighterAnimationInMergeMenu::Get();
        FighterMergeAnimationItem* fused = showcase ? showcase->characterMergeItem.get() : nullptr;
        // The target of the fused hero's camera is preferred; without one, the picture's present
        // texture counts as live. If that is null too, the snapshot is 0 by 0.
        engine::Texture* source = fused && fused->cam ? fused->cam->targetTexture.get() : img->texture.get();
        live = source;
        const engine::Ref<engine::RenderTexture> previous = engine::RenderTexture::active;
        snapshot = std::make_unique<engine::Texture>("MergeSnapshot", source ? source->width : 0, source ? source->height : 0);
        // This coroutine owns the snapshot, so it has to stay alive while the picture uses it.
        // That is why it waits below and puts live back before it ends.
        img->texture = snapshot.get();
        engine::RenderTexture::active = previous;
    }
    // Named awaiters: g++ 12 mishandles a temporary one that owns captures.
    engine::WaitWhile whileOpen([self] {
        const MergeMenu* m = self.get();
        return m && m->gameObject()->activeInHierarchy();
    });
    // Ends when the menu is gone, or when it or a parent has been made inactive.
    co_await whileOpen;
    if (MergeMenu* m = self.get())
        if (engine::RawImage* img = m->charMergeImg.get()) img->texture = live;
}

// Reached from the scene event or by a direct call from CRLoadBackground. It unsubscribes first
// and then checks hasRouted_, so a second arrival in the same opening starts no second route.
void MergeMenu::OnActiveSceneChanged() {
    engine::SceneManager::activeSceneChanged.Remove(sceneSubscription_);
    sceneSubscription_ = 0;
    if (hasRouted_) return;
    hasRouted_ = true;
    StartCoroutine(GameManager::isPlayTournament ? CRTournamentRoute() : CRBattleRoute());
}

// Builds the battle, then the intro cutscene, then shows an advert if one is due, and hands over
// to BoosterDecision. The load runs on the battle manager, so this routine polls its id until it
// is no longer running.
engine::Routine MergeMenu::CRBattleRoute() {
    BattleManager* battle = BattleManager::I();
    battle->EnsureInputRig();
    const uint64_t load = battle->StartCoroutine(battle->LoadBattle(true, true));
    engine::WaitWhile loading([load] { return engine::RoutineScheduler::IsRunning(load); });
    co_await loading;
    // A load that stopped has logged why and gone back to the hub.
    if (!battle->IsLoaded()) co_return;
    co_await engine::NextFrame{};
    // The normal intro stands unless the first opponent has a custom boss record that names a
    // cutscene; an empty name keeps the normal one.
    std::string intro = kIntroNormal;
    if (!GameManager::P2FighterID.empty())
        if (const ConfigCustomBoss* bosses = ConfigDataManager::configCustomBoss)
            if (const CustomBossInfor* boss = bosses->GetRecord(GameManager::P2FighterID[0]);
                boss && !boss->animationCutSceneIntro.empty())
                intro = boss->animationCutSceneIntro;
    battle->InitCutSceneIntro(intro);
    co_await engine::NextFrame{};
    const GameRemoteConfig* remote = GameRemoteConfigSingleton::I();
    // Without remote values there is no advert. With one, BoosterDecision waits for the advert's
    // callback. The menu may be gone by then, so hiding the scene-change popup runs on the global
    // info and does not depend on it.
    if (remote && remote->IsShowAdsInterPreBattle()) {
        engine::Ref<MergeMenu> self(this);
        GameAds::ShowInter(
            [self] {
                if (GlobalInfo* info = GlobalInfo::I()) info->StartCoroutine(ChangeScenePopup::Hide());
                if (MergeMenu* m = self.get()) m->BoosterDecision();
            },
            std::string(kIdentifier), true);
    } else {
        BoosterDecision();
    }
}

// Loads the map information instead of a battle and skips the intro, the advert and the boosters,
// then passes the fused hero and skin to the tournament menu.
engine::Routine MergeMenu::CRTournamentRoute() {
    BattleManager* battle = BattleManager::I();
    const uint64_t load = battle->StartCoroutine(battle->LoadMapInfor());
    engine::WaitWhile loading([load] { return engine::RoutineScheduler::IsRunning(load); });
    co_await loading;
    co_await engine::NextFrame{};
    // Init wrote the fused hero to slot 0; the menu's own copy serves if the list has been emptied
    // since.
    const int fused = GameManager::P1FighterID.empty() ? indexHeroMerge : GameManager::P1FighterID[0];
    CanvasManager::Push(GlobalInfo::UITournamentMenu, {fused, GameManager::IndexSkinMerge});
    CanvasManager::PopSelf(this);
}

// The last fork before the match: without game data, or with story progress still at 0, it goes
// straight to Continue. Otherwise Continue is left to the booster popup's action.
void MergeMenu::BoosterDecision() {
    const GameData* data = GameData::I();
    if (!data || data->GetStoryModeProgress() == 0) {
        if (BaseCharacter* player = BattleManager::I()->PlayerCharacter()) player->UpdateHPStat();
        Continue();
        return;
    }
    engine::Ref<MergeMenu> self(this);
    // The popup runs the action when it closes.
    CanvasManager::Push(GlobalInfo::UIBoosterPopupNew, {std::function<void()>([self] {
                            if (MergeMenu* m = self.get()) m->Continue();
                        })});
}

void MergeMenu::Continue() {
    // The booster popup may close more than once on a race; the match starts once.
    if (hasContinued_) return;
    // Set before anything is pushed, so a call that arrives during the pushes is turned away too.
    hasContinued_ = true;
    GameData* data = GameData::I();
    // The tutorial skips the opponent search and goes straight into a versus battle.
    if (GlobalInfo::IsInTutorialBattle) {
        PushBattleMenu(GameMode::VERSUS);
    } else {
        CanvasManager::Push(GlobalInfo::UIFindingMenu);
    }
    // Comes after the push, so in the tutorial the match counts for VERSUS, which PushBattleMenu
    // has just set. Otherwise it counts for whatever mode is current by now.
    if (data) data->AddMatchCount(data->CurrentGameMode());
    GameTracking::TrackPlay();
    // In the tutorial PushBattleMenu has already popped this menu.
    if (!GlobalInfo::IsInTutorialBattle) CanvasManager::PopSelf(this);
}

// The mode, the map's fog and the player's health are set before the battle menu is pushed, so it
// opens on the final values. This menu is popped only after the new one is up.
void MergeMenu::PushBattleMenu(GameMode mode) {
    if (GameData* data = GameData::I()) data->SetCurrentGameMode(mode);
    BattleManager* battle = BattleManager::I();
    if (MapInfo* map = battle->FindMap()) map->BackToNormalFogColorMap();
    if (BaseCharacter* player = battle->PlayerCharacter()) player->UpdateHPStat();
    CanvasManager::Push(GlobalInfo::UIBattleMenu);
    CanvasManager::PopSelf(this);
    if (GlobalInfo* info = GlobalInfo::I()) info->ShowFighterAnimationMergeController(false);
    BattleCamera::I()->SetGreyScaleScreen();
}

void MergeMenu::Pop() {
    BaseUIMenu::Pop();
    // Takes back the stage camera that Init set on the canvas, with the same empty name as in
    // RefuseAndReturn.
    GameManager::SetCanvasCamera("");
}

// Builds the tree detached and gives it to the caller. The fields are wired to the template's own
// children, which OnCloned later exchanges for the clone's.
std::unique_ptr<engine::GameObject> MergeMenu::CreatePrefab() {
    auto root = engine::ui::CreateDetachedObject("MergeMenu");
    engine::RectTransform::Of(root.get())->StretchToParent();
    auto* menu = root->AddComponent<MergeMenu>();
    menu->_UILayer = KivFramework::UI::eUILayer::Menu;
    // The backdrop keeps touches off whatever lies below during the cinematic.
    root->AddComponent<engine::Image>()->color = engine::Color(0.f, 0.f, 0.f, 0.f);

    auto text = [](const char* name, engine::GameObject* parent, float y) {
        engine::GameObject* go = engine::ui::CreateObject(name, parent);
        engine::RectTransform::Of(go)->set_anchoredPosition(engine::Vector2(0.f, y));
        auto* t = go->AddComponent<engine::Text>();
        t->raycastTarget = false;
        return t;
    };
    engine::GameObject* two = engine::ui::CreateObject("TwoCharacter", root.get());
    engine::RectTransform::Of(two)->StretchToParent();
    menu->twoCharacterObject = two;
    menu->nameCharacterA = text("NameCharacterA", two, -600.f);
    menu->nameCharacterB = text("NameCharacterB", two, 600.f);

    // The effect and the fused hero share this holder, so the one shake in CRCinematic moves both.
    engine::GameObject* holder = engine::ui::CreateObject("EffectAndMerge", root.get());
    engine::RectTransform::Of(holder)->StretchToParent();
    menu->tranformObjectEffectAndMerge = holder->transform();
    engine::GameObject* effect = engine::ui::CreateObject("EffectMerge", holder);
    // Off until CRCinematic turns it on; Init turns it off again for a later opening.
    effect->SetActive(false);
    menu->effectMergeObject = effect;
    engine::GameObject* merged = engine::ui::CreateObject("MergeCharacter", holder);
    engine::RectTransform::Of(merged)->StretchToParent();
    // The group sits above both the picture and the name, so one alpha fades them in together.
    menu->canvasGroupMergeCharacter = merged->AddComponent<engine::CanvasGroup>();
    menu->mergeCharacterObject = merged;
    engine::GameObject* picture = engine::ui::CreateObject("CharMergeImg", merged);
    engine::RectTransform::Of(picture)->set_sizeDelta(engine::Vector2(1080.f, 1080.f));
    auto* raw = picture->AddComponent<engine::RawImage>();
    raw->raycastTarget = false;
    menu->charMergeImg = raw;
    menu->nameCharacterMerge = text("NameCharacterMerge", merged, -640.f);
    return root;
}

// Passes the builder function, not a finished tree.
void MergeMenu::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &MergeMenu::CreatePrefab); }
