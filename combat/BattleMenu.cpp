/*
 * Runs one battle from its opening to its end screen. Init parks the fighters out of view and
 * starts the intro routine, which leads into CRStartBattle; that one holds both fighters until the
 * banner is over and then sets isLive, which lets Update count MatchTime. The end event is
 * accepted only while isLive, so the knock-out routine runs once and PushPopupEnd then picks the
 * screen by mode and result. MatchTime and GlobalInfo::IsMultipDame outlive the menu and are reset
 * in Init. Routines fetch the battle manager again after a wait, because it may have gone
 * meanwhile.
 */
#include "combat/BattleMenu.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleCamera.h"
#include "combat/BattleHudTemplate.h"
#include "combat/BattleInfo.h"
#include "combat/BattleManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiTweens.h"
#include "foundation/CanvasManager.h"
#include "foundation/ChangeScenePopup.h"
#include "menus/LocalLeaderboard.h"
#include "services/GameAds.h"
#include "services/GameTracking.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"
#include "state/StartupHooks.h"

#include <any>

using engine::GameObject;
using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::InitParams;

namespace {

constexpr float kHudFade = 0.3f;

// Null when no manager is alive, so callers test the result before use.
BattleManager* Battle() { return BattleManager::IsInstanceValid() ? BattleManager::I() : nullptr; }

void PlayMenuSound(MenuSoundIndex index) {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(index);
}

// Accepts null, so callers can pass a fighter that is missing.
void StopSteps(BaseCharacter* f) {
    if (!f) return;
    if (AudioHandle* audio = f->audioHandle.get()) {
        audio->StopSound(SoundIndex::WALK);
        audio->StopSound(SoundIndex::RUN);
    }
}

void PauseBoth(bool paused) {
    if (BattleManager* b = Battle())
        for (BaseCharacter* f : {b->PlayerCharacter(), b->EnemyCharacter()})
            if (f) f->SetIsPause(paused);
}

void SetRigShown(bool shown) {
    if (BattleManager* b = Battle())
        if (GameObject* rig = b->GameInputController.get()) rig->SetActive(shown);
}

}  // namespace

// Points the references at the clone's own objects. A new reference to a child object needs its
// line here too, or the clone would keep using the template's child.
void BattleMenu::OnCloned(const engine::CloneMap& map) {
    Holder.Remap(map);
    ButtonPause.Remap(map);
    imageButtonPause.Remap(map);
    AreaP1.Remap(map);
    AreaP2.Remap(map);
    StartGroup.Remap(map);
    KO_Anim.Remap(map);
    X2DamgeObj.Remap(map);
    warningBossObject.Remap(map);
}

void BattleMenu::OnEnable() {
    // The returned ids are kept because OnDisable needs them to remove exactly these two
    // subscriptions.
    startId_ = EventUpdateStartBattle.Add(this, [this](bool hasRunIntro) { OnStartBattle(hasRunIntro); });
    endId_ = EventUpdateEndBattle.Add(this, [this] { OnEndBattle(); });
    if (engine::Button* pause = ButtonPause.get()) {
        // Cleared first so that enabling the menu again does not stack a second Pause call on one
        // click.
        pause->onClick.RemoveAllListeners();
        pause->onClick.AddListener([this] { Pause(); });
    }
}

void BattleMenu::OnDisable() {
    EventUpdateStartBattle.Remove(startId_);
    EventUpdateEndBattle.Remove(endId_);
    startId_ = endId_ = 0;
    if (BattleManager* b = Battle()) b->inBattle = false;
}

// Visibility and clickability are set apart: the knock-out uses (1, false) to keep the button in
// view but dead.
void BattleMenu::SetPauseButton(float alpha, bool interactable) {
    if (engine::CanvasGroup* g = imageButtonPause.get()) g->set_alpha(alpha);
    if (engine::Button* b = ButtonPause.get()) b->interactable = interactable;
}

void BattleMenu::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    isPause = isInFighter = isLive = false;
    // Static, so without this reset the clock would go on from the previous battle.
    MatchTime = 0.f;
    LastEndScreen.clear();
    LastEndScreenOpened = false;
    for (GameObject* o : {KO_Anim.get(), X2DamgeObj.get(), warningBossObject.get()})
        if (o) o->SetActive(false);
    // Also global. Left true, it would keep Update from announcing double damage in this battle.
    GlobalInfo::IsMultipDame = false;
    if (engine::CanvasGroup* h = Holder.get()) {
        // A fade still running would overwrite the alpha set on the next line.
        engine::Tween::KillTarget(h, false);
        h->set_alpha(0.f);
    }
    SetRigShown(false);
    if (engine::CanvasGroup* g = imageButtonPause.get()) g->set_alpha(0.f);
    BattleManager* b = Battle();
    BaseCharacter* player = b ? b->PlayerCharacter() : nullptr;
    BaseCharacter* enemy = b ? b->EnemyCharacter() : nullptr;
    // Without both fighters the opening never starts: the HUD stays hidden and isLive stays false.
    if (!player || !enemy) return;
    PauseBoth(true);
    // Out of sight while the intro plays.
    const engine::Vector3 p = player->transform()->position(), e = enemy->transform()->position();
    // Only x moves far out, to 200 units on either side, while each fighter keeps its height. The
    // real positions travel with the routine and are put back by the intro callback.
    player->transform()->set_position({-200.f, p.y, 0.f});
    enemy->transform()->set_position({200.f, e.y, 0.f});
    StartCoroutine(RunIntrolAndAnimationStartGame(p, e));
}

// The positions are taken by value because the routine outlives the Init call that holds them.
engine::Routine BattleMenu::RunIntrolAndAnimationStartGame(engine::Vector3 playerPos, engine::Vector3 enemyPos) {
    if (GameObject* g = StartGroup.get()) g->SetActive(false);
    BattleManager* b = Battle();
    const GameData* data = GameData::I();
    // Index 0 is a valid boss skin, so only a negative index means that no boss event is on.
    const bool bossLevel = (data && data->IndexSkinCurrentBossEvent() >= 0) || (b && b->isLevelHasBoss);
    if (hasShowWarningBoss && !GameManager::isPlayTournament && bossLevel) {
        PlayMenuSound(MenuSoundIndex::WARNING_BOSS);
        if (GameObject* w = warningBossObject.get()) w->SetActive(true);
        co_await engine::WaitForSeconds(2.f);
        if (GameObject* w = warningBossObject.get()) w->SetActive(false);
    }
    // The callback may fire after the menu is gone, so it holds a Ref and checks it instead of
    // capturing this.
    engine::Ref<BattleMenu> self(this);
    if (BattleManager* m = Battle())
        m->RunAnimationIntro([self, playerPos, enemyPos] {
            BattleMenu* menu = self.get();
            BattleManager* bm = Battle();
            if (!menu || !bm) return;
            if (BaseCharacter* p = bm->PlayerCharacter()) p->transform()->set_position(playerPos);
            if (BaseCharacter* e = bm->EnemyCharacter()) e->transform()->set_position(enemyPos);
            // The fighters are back in place by now, so the HUD is bound and faded in here.
            // CRStartBattle leaves the fade to this callback when an intro runs.
            menu->UpdateUI(true, true);
            menu->PlayAnimCanvasGroup(true);
            if (BattleCamera::IsInstanceValid()) BattleCamera::I()->pauseUpdateCamera = false;
        });
    // Does not wait for the callback above, so the ready banner runs alongside the intro.
    OnStartBattle(true);
}

void BattleMenu::OnStartBattle(bool hasRunIntro) {
    // Set before the countdown, so leaving the app during the opening already costs HP or the
    // battle, although isLive is still false.
    isInFighter = true;
    StartCoroutine(CRStartBattle(hasRunIntro));
}

engine::Routine BattleMenu::CRStartBattle(bool hasRunIntro) {
    isCompleteAnim = false;
    PauseBoth(true);
    SetPauseButton(0.f, false);
    if (GameObject* g = StartGroup.get()) g->SetActive(false);
    // With an intro the HUD fade belongs to its callback and one frame is enough. Without one the
    // fade starts here and gets half a second before the banner.
    if (hasRunIntro) {
        co_await engine::NextFrame();
    } else {
        PlayAnimCanvasGroup(true);
        co_await engine::WaitForSeconds(0.5f);
    }
    RunAnimationStartBattle();
    // Both fighters stay paused and the input rig hidden for these three seconds.
    co_await engine::WaitForSeconds(3.f);
    SetRigShown(true);
    isLive = true;
    if (GlobalInfo::IsInTutorialBattle) {
        CanvasManager::Push(GlobalInfo::UITutorialBattleMenu);
        SetPauseButton(0.f, false);
        // The fighters are released while the tutorial is up so the player can try the moves, but
        // the pause button stays off.
        PauseBoth(false);
        // Ends when the tutorial is closed or merely deactivated, and at once if it never opened.
        while (BaseUIMenu* t = CanvasManager::IsSpecificUIShown(GlobalInfo::UITutorialBattleMenu)) {
            if (!t->gameObject()->activeInHierarchy()) break;
            co_await engine::NextFrame();
        }
        GlobalInfo::IsTrackingTutorialBattle = true;
        GameTracking::TrackTutorialStep(GameTracking::eTutorialStep::play);
        co_await engine::WaitForSeconds(1.f);
        // Update holds the match clock while this flag is set, so the clock starts about a second
        // after the tutorial closes.
        GlobalInfo::IsInTutorialBattle = false;
    }
    SetPauseButton(1.f, true);
    PauseBoth(false);
    if (BattleManager* b = Battle()) b->inBattle = true;
}

void BattleMenu::Update() {
    if (!isLive || GlobalInfo::IsInTutorialBattle) return;
    MatchTime += engine::Time::deltaTime();
    // The flag doubles as the guard that makes the event fire once per battle: the first frame at
    // 30 s or more sets it, and later frames skip the block.
    if (MatchTime >= kDoubleDamageTime && !GlobalInfo::IsMultipDame) {
        GlobalInfo::IsMultipDame = true;
        if (GameObject* x = X2DamgeObj.get()) x->SetActive(true);
        EventUpdateX2Damge.Invoke();
    }
}

void BattleMenu::UpdateUI(bool isChangePlayerMP, bool isChangeEnemyMP) {
    BattleManager* b = Battle();
    BaseCharacter* player = b ? b->PlayerCharacter() : nullptr;
    BaseCharacter* enemy = b ? b->EnemyCharacter() : nullptr;
    if (player && AreaP1) {
        // The fighter is linked to its HUD area before the refresh, so this method also does the
        // first binding.
        player->battleInfo = AreaP1;
        AreaP1->UpdateUI(player, isChangePlayerMP);
    }
    if (enemy && AreaP2) {
        enemy->battleInfo = AreaP2;
        AreaP2->UpdateUI(enemy, isChangeEnemyMP);
    }
    // During the tutorial each refresh puts both fighters back to 0 MP.
    if (GlobalInfo::IsInTutorialBattle)
        for (BaseCharacter* f : {player, enemy})
            if (f) f->SetMP(0.f);
}

// True fades to V2End.x and false to V2End.y, which are 1 and 0 in the prefab built below. Without
// a holder or a preset the alpha stays as it is.
void BattleMenu::PlayAnimCanvasGroup(bool status) {
    engine::CanvasGroup* h = Holder.get();
    if (!h || !valueCanvasGroup) return;
    const ValueTween& preset = *valueCanvasGroup;
    // Two fades on the same group would fight over its alpha, so the old one is dropped where it
    // stands.
    engine::Tween::KillTarget(h, false);
    preset.Apply(engine::DOFade(h, status ? preset.V2End.x : preset.V2End.y, preset.Duration));
}

void BattleMenu::RunAnimationStartBattle() {
    // CRStartBattle switched the group off beforehand, so this is a fresh activation even when a
    // battle is started again.
    if (GameObject* g = StartGroup.get()) g->SetActive(true);
    playedStartState = GameManager::IsChina() ? animationStart_China : animationStart;
    if (!GameManager::IsChina()) PlayMenuSound(MenuSoundIndex::READY_FIGHT);
}

void BattleMenu::Pause() {
    // Blocks a second popup from a repeated click. The flag stays set until SetPause(false) or the
    // failed push below clears it.
    if (isPause) return;
    PlayMenuSound(MenuSoundIndex::CLICK);
    isPause = true;
    if (GlobalInfo* info = GlobalInfo::I()) info->AnimFadePopup(nullptr, false, nullptr, true);
    // The popup receives a Ref to this menu as its first parameter.
    if (!CanvasManager::Push(kPausePopup, {std::any(engine::Ref<BattleMenu>(this))})) {
        // Nothing would ever let time run again: the fade is undone and the battle goes on.
        if (GlobalInfo* info = GlobalInfo::I()) info->KillSlowTimeScale();
        engine::Time::SetTimeScale(1.f);
        isPause = false;
        engine::Debug::LogWarning(std::string("BattleMenu: \"") + kPausePopup + "\" did not open; the battle goes on");
        return;
    }
    if (BattleManager* b = Battle()) {
        StopSteps(b->PlayerCharacter());
        StopSteps(b->EnemyCharacter());
    }
}

// Popups are closed and the time scale is back at 1 before the loss is set, so what the loss sets
// off does not run in slowed time.
void BattleMenu::ForceLose() {
    CanvasManager::PopAllLayer(eUILayer::Popup);
    if (GlobalInfo* info = GlobalInfo::I()) info->KillSlowTimeScale();
    engine::Time::SetTimeScale(1.f);
    if (BattleManager* b = Battle()) b->SetPlayerLose();
}

void BattleMenu::ActionWhenFinishPause(float timePause) {
    // Once the battle has ended, or before it has started, a pause costs nothing.
    if (!isInFighter) return;
    if (timePause < kLoseAbsence) {
        // The cast drops the fraction after adding one: 4.2 s gives 5 and costs 150 HP, 0.5 s
        // gives 1 and costs 30. A pause of exactly 3 s already counts as 4 and costs 120.
        if (BattleManager* b = Battle()) b->DecreaseHpPlayer(static_cast<int>(timePause + 1.f) * 30);
        return;
    }
    ForceLose();
}

// Picks one of three outcomes during a fight. With a threshold of 60, an absence of 4 s costs HP,
// 15 s loses the battle straight away and 90 s shows the advert before the loss. Outside a fight
// the advert alone may appear.
void BattleMenu::ActionWhenBackGame(float timeApplicationPause, float timeStepApplicationPause) {
    const float t = timeApplicationPause;
    engine::Ref<BattleMenu> self(this);
    if (!isInFighter) {
        if (t >= timeStepApplicationPause)
            GameAds::ShowAdsInterrup(
                [self] {
                    ChangeScenePopup::HidePopup();
                    if (GlobalInfo* info = GlobalInfo::I()) info->KillSlowTimeScale();
                    engine::Time::SetTimeScale(1.f);
                },
                UIIdentifier);
        return;
    }
    // Tested before the advert threshold, so an absence under 10 s costs HP without an advert even
    // if that threshold is lower.
    if (t < kLoseAbsence) {
        if (BattleManager* b = Battle()) b->DecreaseHpPlayer(static_cast<int>(t + 1.f) * 30);
    } else if (t < timeStepApplicationPause) {
        ForceLose();
    } else {
        GameAds::ShowAdsInterrup(
            [self] {
                ChangeScenePopup::HidePopup();
                // The cover is hidden whether or not the menu survived the advert; only the loss
                // needs the menu.
                if (BattleMenu* m = self.get()) m->ForceLose();
            },
            UIIdentifier);
    }
}

void BattleMenu::OnEndBattle() {
    // Drops a repeated end event, and one that arrives before the fight is live, so the knock-out
    // cannot run twice.
    if (!isLive) return;
    isLive = false;
    // From here on pauses and absences no longer cost HP.
    isInFighter = false;
    StartCoroutine(CRBattleKO());
}

engine::Routine BattleMenu::CRBattleKO() {
    BattleManager* b = Battle();
    // Held as Refs because the fighters are used again after the wait, when a raw pointer might be
    // stale.
    engine::Ref<BaseCharacter> player = b ? b->playerCharacter : engine::Ref<BaseCharacter>();
    engine::Ref<BaseCharacter> enemy = b ? b->enemyCharacter : engine::Ref<BaseCharacter>();
    PauseBoth(true);
    co_await engine::NextFrame();
    // Decided a frame later, so a player who fell in the same frame as the enemy loses.
    const bool isPlayerWin = player && !player->isDead();
    // These raw pointers are used only before the next wait. If both fighters are dead,
    // isPlayerWin is false and the enemy is treated as the winner.
    BaseCharacter* winner = (isPlayerWin ? player : enemy).get();
    BaseCharacter* loser = (isPlayerWin ? enemy : player).get();
    if (winner && winner->idleState) winner->ChangeState(winner->idleState.get());
    if (loser) {
        if (AudioHandle* audio = loser->audioHandle.get()) audio->PlaySound(SoundIndex::DEAD);
        if (loser->deadState) loser->ChangeState(loser->deadState.get());
    }
    StopSteps(player.get());
    StopSteps(enemy.get());
    EventUpdateBlackSceen.Invoke(false, transform());
    // The button stays visible but cannot open the pause popup over the knock-out; it is released
    // a second later.
    SetPauseButton(1.f, false);
    isCompleteAnim = false;
    if (GameObject* ko = KO_Anim.get()) ko->SetActive(true);
    PlayMenuSound(MenuSoundIndex::KO);
    PlayAnimCanvasGroup(false);
    SetRigShown(false);
    co_await engine::WaitForSeconds(1.f);
    if (GameObject* ko = KO_Anim.get()) ko->SetActive(false);
    SetPauseButton(1.f, true);
    PushPopupEnd(isPlayerWin);
}

void BattleMenu::PushEnd(const std::string& identifier, const InitParams& params) {
    // Recorded before the push, so a screen that fails to open still leaves its name behind, with
    // LastEndScreenOpened false.
    LastEndScreen = identifier;
    LastEndScreenOpened = CanvasManager::Push(identifier, params) != nullptr;
}

// The order of the tests matters. A win outside VERSUS is handled before the tournament flag is
// looked at, while a loss ignores the game mode. Without GameData a win takes the tournament or
// story route.
void BattleMenu::PushPopupEnd(bool isPlayerWin) {
    LastPlayerWin = isPlayerWin;
    GameData* data = GameData::I();
    if (isPlayerWin) {
        if (data && data->CurrentGameMode() != GameMode::VERSUS) {
            GlobalInfo::AddWinBattle();
            GameAds::ShowInter(
                [] {
                    // The scene changes first, so the popup is pushed on top of the new screen.
                    // The callback captures nothing and therefore does not depend on this menu
                    // still existing.
                    GlobalInfo::ChangeScence(GlobalInfo::UIChooseFighterMenu);
                    LastEndScreen = "Popup/TournamentPopup";
                    LastEndScreenOpened = CanvasManager::Push(LastEndScreen) != nullptr;
                },
                UIIdentifier, true);
            return;
        }
        if (GameManager::isPlayTournament) {
            GameTracking::TrackEnd("win");
            StartCoroutine(CRTournamentReturn());
            return;
        }
        if (data && data->GetStoryLevel() == 2) data->SetHasShowFreeBooster(true);
        StartCoroutine(CRStoryWin());
        return;
    }
    if (GameManager::isPlayTournament) {
        GameTracking::TrackEnd("lose");
        StartCoroutine(CRTournamentReturn());
        if (GameManager* gm = GameManager::Live()) gm->numberStepPlayerLoseInTournament = gm->numberStepTournament;
        return;
    }
    PushEnd("Popup/LosePopup");
}

engine::Routine BattleMenu::CRStoryWin() {
    GameData* data = GameData::I();
    const int progress = data ? data->GetStoryModeProgress() : 0;
    // Progress 1 earns 20 points and higher progress 10. At 0 the ranking popup is skipped and the
    // win screen follows directly.
    if (progress > 0) {
        if (LocalLeaderboard* lb = LocalLeaderboard::I()) lb->AddMyScore(progress == 1 ? 20 : 10);
        LastEndScreen = "Popup/RankingPopup";
        engine::Ref<BaseUIMenu> ranking(CanvasManager::Push(LastEndScreen));
        // Waits until the ranking popup is closed, so the win screen does not cover it. A popup
        // that did not open gives an empty Ref and ends the loop at once.
        while (BaseUIMenu* r = ranking.get()) {
            if (!r->gameObject()->activeInHierarchy()) break;
            co_await engine::NextFrame();
        }
    }
    BattleManager* b = Battle();
    const bool boss = (data && data->IndexSkinCurrentBossEvent() >= 0) || (b && b->isLevelHasBoss);
    PushEnd(boss ? "Popup/WinBossPopup" : "Popup/WinPopup");
}

engine::Routine BattleMenu::CRTournamentReturn() {
    // Read before the waits, since MatchTime is shared and the next battle's Init sets it to 0.
    const bool longEnough = MatchTime >= kDoubleDamageTime;
    co_await ChangeScenePopup::Show();
    // The battle is taken down only after the scene cover is up, so the player does not see it
    // vanish.
    if (BattleManager* b = Battle()) co_await b->UnloadBattle();
    PushEnd("Menu/TournamentMenu", {std::any(longEnough)});
    co_await engine::WaitForSeconds(0.2f);
    // Runs on GlobalInfo because Pop takes this menu away next, and a routine hosted here could
    // stop halfway and leave the cover up.
    if (GlobalInfo* info = GlobalInfo::I()) info->StartCoroutine(ChangeScenePopup::Hide());
    Pop();
}

// A screen newly added to the routing above has to be listed here as well.
std::vector<std::string> BattleMenu::EndScreens() {
    return {kPausePopup,  "Popup/LosePopup",       "Popup/WinPopup",   "Popup/WinBossPopup",
            "Popup/RankingPopup", "Popup/TournamentPopup", "Menu/TournamentMenu", GlobalInfo::UITutorialBattleMenu};
}

std::unique_ptr<GameObject> BattleMenu::CreatePrefab() {
    auto root = engine::ui::CreateDetachedObject("BattleMenu");
    auto* menu = root->AddComponent<BattleMenu>();
    menu->_UILayer = eUILayer::Menu;
    GameObject* holder = engine::ui::CreateObject("Holder", root.get());
    menu->Holder = holder->AddComponent<engine::CanvasGroup>();
    ValueTween fade;
    // The first value is the shown alpha, the second the hidden one.
    fade.V2End = {1.f, 0.f};
    fade.Duration = kHudFade;
    menu->valueCanvasGroup = fade;
    GameObject* pause = engine::ui::CreateObject("ButtonPause", holder);
    menu->imageButtonPause = pause->AddComponent<engine::CanvasGroup>();
    pause->AddComponent<engine::Image>();
    menu->ButtonPause = pause->AddComponent<engine::Button>();
    menu->AreaP1 = BattleHudTemplate::BuildInto(engine::ui::CreateObject("AreaP1", holder), true);
    menu->AreaP2 = BattleHudTemplate::BuildInto(engine::ui::CreateObject("AreaP2", holder), false);
    // Needs both areas, so it comes after the two builds.
    BattleHudTemplate::Cross(menu->AreaP1.get(), menu->AreaP2.get());
    auto banner = [&root](const char* name) {
        // Banners hang from the root and not from Holder, so the HUD fade leaves them alone: the
        // knock-out banner stays visible while the HUD fades out.
        GameObject* go = engine::ui::CreateObject(name, root.get());
        go->SetActive(false);
        return go;
    };
    menu->StartGroup = banner("StartGroup");
    menu->KO_Anim = banner("KO_Anim");
    menu->X2DamgeObj = banner("X2DamgeObj");
    menu->warningBossObject = banner("WarningBoss");
    return root;
}

void BattleMenu::RegisterPrefab() {
    CanvasManager::RegisterTemplate(kIdentifier, &BattleMenu::CreatePrefab);
}

namespace {

// The return from the background reaches the shown battle menu through its hook.
[[maybe_unused]] const bool kResumeHookWired = [] {
    // Installed during static initialisation; the bool exists only to run this lambda. The cast
    // lets other kinds of menu pass without effect.
    StartupHooks::ResumeBattle = [](KivFramework::UI::BaseUIMenu& shown, float timeAway,
                                    float interruptSeconds) {
        if (auto* menu = dynamic_cast<BattleMenu*>(&shown))
            menu->ActionWhenBackGame(timeAway, interruptSeconds);
    };
    return true;
}();

}  // namespace
