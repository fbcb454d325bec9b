/*
 * Freezes the two fighters while the popup is open and undoes the freeze on each way out. Init
 * takes the battle menu and the start time; Close and Home then share isLeaving, so the first of
 * them to run shuts out the other. Their later steps sit in callbacks of a fade, an ad or a
 * confirm popup, and each callback resolves its own Ref again because the popup may be gone by
 * then.
 */
#include "menus/PausePopup.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "combat/BattleMenu.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/CanvasManager.h"
#include "menus/MatchScreenKit.h"
#include "menus/MenuTemplate.h"
#include "services/GameAds.h"
#include "services/GameTracking.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <any>

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::InitParams;

namespace {

// Works without a running battle and with one fighter missing: null entries are skipped.
void PauseFighters(bool paused) {
    if (BattleManager* b = MatchScreenKit::Battle())
        for (BaseCharacter* f : {b->PlayerCharacter(), b->EnemyCharacter()})
            if (f) f->SetIsPause(paused);
}

// The slow-motion effect is ended first, so that the plain 1 is the last time scale written.
void RestoreTime() {
    if (GlobalInfo::IsInstanceValid()) GlobalInfo::I()->KillSlowTimeScale();
    engine::Time::SetTimeScale(1.f);
}

}  // namespace

void PausePopup::Awake() {
    engine::Ref<PausePopup> self(this);
    // One binder for all three buttons: it takes the member function to call and skips a button
    // that is not set.
    auto bind = [this, self](engine::Button* b, void (PausePopup::*fn)()) {
        if (b) b->onClick.AddListener(this, [self, fn] {
                if (PausePopup* p = self.get()) (p->*fn)();
            });
    };
    bind(ButtonClose.get(), &PausePopup::Close);
    bind(ButtonResume.get(), &PausePopup::Close);
    bind(ButtonHome.get(), &PausePopup::Home);
}

void PausePopup::OnEnable() {
    // Held off here and switched on by Init's coroutine one frame later, so the opening animation
    // does not start while the popup is still being set up.
    if (engine::Animator* a = animatorPopup.get()) a->set_enabled(false);
}

void PausePopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // Reset at each opening; a value left from an earlier leave would make Close and Home return
    // at once.
    isLeaving = false;
    MatchScreenKit::Fade(Holder.get(), false);
    PauseFighters(true);
    StartCoroutine(CREnableAnimator());
    if (BattleManager* b = MatchScreenKit::Battle()) b->inBattle = false;
    // Parameter 0 is the battle menu. Without it the Ref is emptied, so no menu of an earlier
    // opening is kept and Close just skips its SetPause.
    const auto* menu = KivFramework::UI::GetParam<engine::Ref<BattleMenu>>(initParams, 0);
    battleMenu = menu ? *menu : engine::Ref<BattleMenu>();
    // Unscaled time keeps counting whatever the time scale is, so the pause can be measured even
    // when game time stands still.
    timeStartPause = engine::Time::unscaledTime();
}

engine::Routine PausePopup::CREnableAnimator() {
    co_await engine::NextFrame();
    if (engine::Animator* a = animatorPopup.get()) a->set_enabled(true);
}

void PausePopup::Close() {
    if (isLeaving) return;
    isLeaving = true;
    MatchScreenKit::Sound(MenuSoundIndex::BACK);
    RestoreTime();
    // The battle flag and the menu leave the pause at once, but the fighters stay stopped until
    // the fade has ended.
    if (BattleManager* b = MatchScreenKit::Battle()) b->inBattle = true;
    if (BattleMenu* menu = battleMenu.get()) menu->SetPause(false);
    engine::Ref<PausePopup> self(this);
    MatchScreenKit::Fade(Holder.get(), true, [self] {
        PausePopup* p = self.get();
        if (!p) return;
        PauseFighters(false);
        // The menu is looked up among the shown ones and not taken from battleMenu; if it is not
        // shown, no length is reported. The length includes the fade: opened at 100 s with the
        // callback at 112.5 s, it reports 12.5.
        if (auto* open = dynamic_cast<BattleMenu*>(CanvasManager::IsSpecificUIShown(GlobalInfo::UIBattleMenu)))
            open->ActionWhenFinishPause(engine::Time::unscaledTime() - p->timeStartPause);
        p->Pop();
    });
}

void PausePopup::Home() {
    if (isLeaving) return;
    isLeaving = true;
    MatchScreenKit::Sound(MenuSoundIndex::CLICK);
    if (GameManager::isPlayTournament) {
        GameManager::isPlayTournament = false;
        GameManager::isInitTournament = false;
    }
    GameData* data = GameData::I();
    engine::Ref<PausePopup> self(this);
    // A world tournament asks first. Time, ad offer and character status stay untouched until the
    // confirm callback runs.
    if (data && data->CurrentGameMode() == GameMode::TOURNAMENT) {
        CanvasManager::Push(GlobalInfo::UITournamentConfirmPopup,
                            {false, std::function<void()>([self] {
                                 RestoreTime();
                                 if (GameData* d = GameData::I()) {
                                     d->UseRemoveAdsOffer();
                                     d->SetTournamentCharStatus(false);
                                 }
                                 // The scene change waits in the ad's callback, while the lines
                                 // below are outside it and run as soon as ShowInter returns.
                                 GameAds::ShowInter(
                                     [] {
                                         GlobalInfo::ChangeScence(GlobalInfo::UIChooseFighterMenu);
                                         CanvasManager::Push(GlobalInfo::UITournamentPopup);
                                     },
                                     std::string(kIdentifier), true);
                                 PauseFighters(false);
                                 BattleMenu::EventUpdateBlackSceen.Invoke(false, nullptr);
                                 if (PausePopup* p = self.get()) p->Pop();
                             })});
        return;
    }
    RestoreTime();
    if (data) data->UseRemoveAdsOffer();
    // Outside a tournament the steps are chained: fade, then ad, then the tracked exit with the
    // scene change. The fighters are released only in the last step.
    MatchScreenKit::Fade(Holder.get(), true, [self] {
        PausePopup* p = self.get();
        if (!p) return;
        GameAds::ShowInterFollowRemoteShowAdsPreBattle(
            [self] {
                GameTracking::TrackEnd("exit");
                PauseFighters(false);
                BattleMenu::EventUpdateBlackSceen.Invoke(false, nullptr);
                // Set before the scene change, so the hub can already read it while it opens.
                GlobalInfo::IsFromPauseMenuToMainMenu = true;
                GlobalInfo::ChangeScence(GlobalInfo::UIChooseFighterMenu);
                if (PausePopup* q = self.get()) q->Pop();
            },
            p->UIIdentifier, true);
    });
}

// Points the template's Refs at the clone's own objects. battleMenu is left out because Init
// assigns it at each opening.
void PausePopup::OnCloned(const engine::CloneMap& map) {
    Holder.Remap(map);
    ButtonClose.Remap(map);
    ButtonResume.Remap(map);
    ButtonHome.Remap(map);
    animatorPopup.Remap(map);
}

std::unique_ptr<engine::GameObject> PausePopup::CreatePrefab() {
    using T = MenuTemplate;
    auto root = T::PopupRoot("PausePopup");
    auto* popup = root->AddComponent<PausePopup>();
    popup->_UILayer = eUILayer::Popup;
    // Holder carries the canvas group and the animator and is the parent of the buttons, so a fade
    // of it takes them all along.
    popup->Holder = T::Group("Holder", root.get());
    engine::GameObject* holder = popup->Holder->gameObject();
    popup->animatorPopup = T::Animator(holder, {{"PausePopup_In", 0.3f}});
    popup->ButtonClose = T::Button("ButtonClose", holder);
    popup->ButtonResume = T::Button("ButtonResume", holder);
    popup->ButtonHome = T::Button("ButtonHome", holder);
    T::At(popup->ButtonClose.get(), {380.f, 500.f}, {90.f, 90.f});
    T::At(popup->ButtonResume.get(), {0.f, 0.f});
    T::At(popup->ButtonHome.get(), {0.f, -150.f});
    return root;
}

void PausePopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &PausePopup::CreatePrefab); }
