/*
 * Runs the screen shown after a lost fight, offering either a timed revive or a plain way out.
 * Init picks the panel and, for a revive, starts the countdown and the delayed reveal of the
 * refusal button. Control then ends in one of two ways: Replay shows a rewarded ad and revives the
 * player in the same fight, while Leave goes on to the ranking or the hub. The flag isLeaving lets
 * one exit run at a time, so timed and ad callbacks test it. They also resolve a Ref afresh, since
 * the popup may be gone by then.
 */
#include "menus/LosePopup.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "combat/BattleMenu.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "foundation/CanvasManager.h"
#include "menus/MatchScreenKit.h"
#include "menus/MenuTemplate.h"
#include "services/GameAds.h"
#include "services/GameTracking.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <cmath>
#include <utility>

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::InitParams;

namespace {

constexpr int kCountFrom = static_cast<int>(GlobalInfo::DurationCounterDown);
constexpr float kCountdownFadeOut = 0.25f;
constexpr float kNoThanksFade = 0.5f;
constexpr float kHubLightDelay = 0.1f;

void SetHubLight(bool on) {
    if (BattleManager* b = MatchScreenKit::Battle()) b->SetOnOffLightMainMenu(on);
}

// The hub, through the ranking when the story has begun; after the interstitial.
void ToHub(GameMode mode, const std::string& location) {
    // The callback holds a copy of the mode and nothing of the popup, because Leave pops the popup
    // straight after asking for the hub.
    GameAds::ShowInterFollowRemoteShowAdsPreBattle(
        [mode] {
            GlobalInfo::ChangeScence(GlobalInfo::UIChooseFighterMenu);
            if (mode == GameMode::TOURNAMENT) CanvasManager::Push(GlobalInfo::UITournamentPopup);
        },
        location, true);
}

}  // namespace

// Linear easing keeps the label in step with real seconds; on a curved ease the shown numbers
// would not last equally long.
ValueTween LosePopup::DefaultCounter() {
    ValueTween v;
    v.ease = engine::Ease::Linear;
    return v;
}

std::string LosePopup::RevivePlacement(GameMode mode) {
    switch (mode) {
        case GameMode::VERSUS:
            return "level_revive";
        case GameMode::TOURNAMENT:
            return "tournament_revive";
        case GameMode::SURVIVAL:
            return "survival_revive";
        case GameMode::EVENT:
            return "event_revive";
        default:
            return "";
    }
}

void LosePopup::Awake() {
    engine::Ref<LosePopup> self(this);
    auto bind = [this, self](engine::Button* b, void (LosePopup::*fn)()) {
        if (b) b->onClick.AddListener(this, [self, fn] {
                if (LosePopup* p = self.get()) (p->*fn)();
            });
    };
    bind(ButtonReplay.get(), &LosePopup::Replay);
    bind(ButtonNoThanks.get(), &LosePopup::ClickNoThank);
    bind(ButtonContinue.get(), &LosePopup::Continue);
}

// The fighter object belongs to GlobalInfo, not to this popup, so OnDisable must undo this or it
// would stay visible after the popup has gone.
void LosePopup::OnEnable() {
    if (GlobalInfo::IsInstanceValid())
        if (engine::GameObject* lose = GlobalInfo::I()->FighterAnimLose.get()) lose->SetActive(true);
}

void LosePopup::OnDisable() {
    if (GlobalInfo::IsInstanceValid())
        if (engine::GameObject* lose = GlobalInfo::I()->FighterAnimLose.get()) lose->SetActive(false);
}

void LosePopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // Every exit refuses to run while this is set, so a popup opened again with it still set could
    // not be closed by its buttons.
    isLeaving = false;
    MatchScreenKit::Fade(Holder.get(), false);
    GameData* data = GameData::I();
    curMode = data ? data->CurrentGameMode() : GameMode::VERSUS;
    GlobalInfo::AddLoseBattle(curMode);
    // OnCount takes an active warning object as the sign that the warning has already started, so
    // it has to be inactive before the countdown begins.
    if (engine::Animator* warning = warningAnimator.get()) {
        warning->gameObject()->SetActive(false);
        warning->set_enabled(false);
    }
    // Replay clears this flag after a revive, so unless something sets it again the next loss
    // shows only the continue panel.
    const bool revive = GlobalInfo::IsShowReplay;
    if (engine::CanvasGroup* g = HolderLose.get()) {
        g->gameObject()->SetActive(revive);
        // The end of the countdown fades this group to 0, so a reused popup needs its alpha put
        // back.
        g->set_alpha(1.f);
    }
    if (engine::CanvasGroup* g = HolderLose2.get()) {
        g->gameObject()->SetActive(!revive);
        g->set_alpha(1.f);
    }
    if (!GameManager::IsChina()) MatchScreenKit::Sound(MenuSoundIndex::YOU_LOSE);
    if (engine::Button* no = ButtonNoThanks.get()) no->gameObject()->SetActive(false);
    noThanksReveal_.Kill();
    if (revive) {
        if (engine::Text* t = TextNoThanks.get()) t->color.a = 0.f;
        engine::Ref<LosePopup> self(this);
        noThanksReveal_ = engine::Tween::DelayedCall(GlobalInfo::DelayShowNoThanks, [self] {
            LosePopup* p = self.get();
            // The countdown's end sets isLeaving but leaves this call pending, so without the test
            // the button could appear while the panel fades out.
            if (!p || p->isLeaving) return;
            if (engine::Button* no = p->ButtonNoThanks.get()) no->gameObject()->SetActive(true);
            if (engine::Text* t = p->TextNoThanks.get()) engine::DOFade(t, 1.f, kNoThanksFade);
        }, false).SetTarget(this);
        StartCountdown();
    }
    StartCoroutine(CRHubLight());
}

engine::Routine LosePopup::CRHubLight() {
    co_await engine::WaitForSeconds(kHubLightDelay);
    const engine::CanvasGroup* g = HolderLose.get();
    // Only the revive panel turns the light on. The active state is read after the wait, so it
    // reflects the panel as it stands then.
    SetHubLight(g && g->gameObject()->activeSelf());
}

void LosePopup::StartCountdown() {
    counter_.Kill();
    timeCurrent = kCountFrom;
    if (engine::Text* t = TextCountDown.get()) t->text = std::to_string(kCountFrom);
    engine::Ref<LosePopup> self(this);
    // The whole seconds left, as the label shows them: 10 from the moment 10 s remain.
    engine::Tween count = engine::Tween::Value(static_cast<float>(kCountFrom), 0.f, GlobalInfo::DurationCounterDown,
                                               [self](float v) {
                                                   // Rounding up keeps a second on the label until it
                                                   // is used up: 4.2 s left shows 5, 4.0 shows 4, and 0
                                                   // appears only at the very end.
                                                   if (LosePopup* p = self.get()) p->OnCount(static_cast<int>(std::ceil(v)));
                                               });
    counter_ = valueCounter.Apply(count).SetTarget(this).OnComplete([self] {
        LosePopup* p = self.get();
        if (!p || p->isLeaving) return;
        // Holding the flag through the 0.25 s fade makes the buttons dead, so a late press cannot
        // start an ad or a second exit.
        p->isLeaving = true;
        p->counter_ = {};
        engine::CanvasGroup* g = p->HolderLose.get();
        auto leave = [self] {
            LosePopup* q = self.get();
            if (!q) return;
            if (engine::CanvasGroup* h = q->HolderLose.get()) h->gameObject()->SetActive(false);
            // Leave returns at once while the flag is set, so it is lowered just before the call,
            // and Leave raises it again itself.
            q->isLeaving = false;
            q->Leave(false);
        };
        if (!g) {
            leave();
            return;
        }
        engine::DOFade(g, 0.f, kCountdownFadeOut).SetEase(engine::Ease::Linear).OnComplete(leave);
    });
}

void LosePopup::OnCount(int value) {
    if (engine::Text* t = TextCountDown.get()) t->text = std::to_string(value);
    engine::Animator* warning = warningAnimator.get();
    // Once the warning runs, only the label keeps changing: timeCurrent stays at the value that
    // started it, and the animator is not started again on later updates.
    if (warning && warning->gameObject()->activeSelf()) return;
    timeCurrent = value;
    if (timeCurrent <= kWarningAt && warning) {
        warning->gameObject()->SetActive(true);
        warning->set_enabled(true);
    }
}

void LosePopup::Replay() {
    if (isLeaving) return;
    MatchScreenKit::Sound(MenuSoundIndex::CLICK);
    // Paused rather than killed, so that the time left survives an ad that gives no reward. Left
    // running, the countdown could end and leave the fight behind the ad.
    counter_.Pause();
    engine::Ref<LosePopup> self(this);
    GameAds::ShowRewardAds(
        this, RevivePlacement(curMode),
        [self] {
            LosePopup* p = self.get();
            // Another exit may have begun while the ad was up; it wins, and the revive is dropped.
            if (!p || p->isLeaving) return;
            p->isLeaving = true;
            p->counter_.Kill();
            MatchScreenKit::Fade(p->Holder.get(), true, [self] {
                LosePopup* q = self.get();
                if (!q) return;
                SetHubLight(false);
                // The revive itself waits for the fade's callback. The offer is used up here, not
                // when the button is pressed, so an ad without a reward does not cost the player
                // the chance.
                GlobalInfo::IsShowReplay = false;
                if (BattleManager* b = MatchScreenKit::Battle())
                    if (BaseCharacter* player = b->PlayerCharacter()) player->OnReborn();
                BattleMenu::EventUpdateStartBattle.Invoke(false);
                q->Pop();
            });
        },
        [self] {
            LosePopup* p = self.get();
            if (p && !p->isLeaving) p->counter_.Play();
        });
}

void LosePopup::ClickNoThank() { Leave(true); }
void LosePopup::Continue() { Leave(true); }

// Shared by both buttons and the countdown's end; the countdown passes false because no one
// pressed anything, so no click sounds.
void LosePopup::Leave(bool withClick) {
    if (isLeaving) return;
    isLeaving = true;
    counter_.Kill();
    noThanksReveal_.Kill();
    if (!GameManager::P2FighterID.empty()) {
        const int enemy = GameManager::P2FighterID[0];
        // The first opponent is remembered only when the player does not own that fighter yet;
        // otherwise the earlier value of indexPreCharacter stays.
        if (GameData* data = GameData::I(); data && !data->IsUnlockedFighter(enemy)) GlobalInfo::indexPreCharacter = enemy;
    }
    SetHubLight(false);
    if (withClick) MatchScreenKit::Sound(MenuSoundIndex::CLICK);
    engine::Ref<LosePopup> self(this);
    MatchScreenKit::Fade(Holder.get(), true, [self] {
        LosePopup* p = self.get();
        if (!p) return;
        // Mode and location are copied out because the ranking popup may call its callback long
        // after this popup has been popped.
        const GameMode mode = p->curMode;
        const std::string location = p->UIIdentifier;
        const GameData* data = GameData::I();
        if (data && data->GetStoryModeProgress() != 0) {
            // With story progress, the hub opens from the ranking popup's callback. If that popup
            // cannot be pushed, nothing would ever call it, so the hub is opened directly.
            if (!CanvasManager::Push(GlobalInfo::UIRankingPopup, {std::function<void()>([mode, location] { ToHub(mode, location); })}))
                ToHub(mode, location);
        } else {
            ToHub(mode, location);
        }
        GameTracking::TrackEnd("lose");
        if (GlobalInfo::IsTrackingTutorialBattle) {
            GameTracking::TrackTutorialStep(GameTracking::eTutorialStep::end);
            // Cleared after reporting, so the tutorial's end step is sent once and later losses
            // skip it.
            GlobalInfo::IsTrackingTutorialBattle = false;
        }
        p->Pop();
    });
}

// Replay does not kill the pending reveal itself and relies on this. Both timers must stop before
// the base class closes the popup.
void LosePopup::Pop() {
    counter_.Kill();
    noThanksReveal_.Kill();
    BaseUIMenu::Pop();
}

// A clone starts with references into the template; each is redirected to the matching object of
// the copy. A new Ref field needs a line here, or the clone would act on the template's object.
void LosePopup::OnCloned(const engine::CloneMap& map) {
    Holder.Remap(map);
    HolderLose.Remap(map);
    TextCountDown.Remap(map);
    ButtonReplay.Remap(map);
    ButtonNoThanks.Remap(map);
    TextNoThanks.Remap(map);
    warningAnimator.Remap(map);
    HolderLose2.Remap(map);
    ButtonContinue.Remap(map);
}

// Builds the template from the outside in, since each part needs its parent's object. The warning,
// the refusal button and the second panel start inactive, matching the state Init sets up for a
// revive.
std::unique_ptr<engine::GameObject> LosePopup::CreatePrefab() {
    using T = MenuTemplate;
    auto root = T::PopupRoot("LosePopup");
    auto* popup = root->AddComponent<LosePopup>();
    popup->_UILayer = eUILayer::Popup;
    popup->Holder = T::Group("Holder", root.get());
    engine::GameObject* holder = popup->Holder->gameObject();
    popup->HolderLose = T::Group("HolderLose", holder);
    engine::GameObject* revive = popup->HolderLose->gameObject();
    popup->TextCountDown = T::Text("TextCountDown", revive);
    engine::GameObject* warning = T::Object("Warning", revive, false);
    popup->warningAnimator = T::Animator(warning, {{"Warning", 1.f}});
    popup->ButtonReplay = T::Button("ButtonReplay", revive);
    popup->ButtonNoThanks = T::Button("ButtonNoThanks", revive, false);
    popup->TextNoThanks = T::Text("TextNoThanks", popup->ButtonNoThanks->gameObject());
    T::At(popup->ButtonReplay.get(), {0.f, -150.f});
    T::At(popup->ButtonNoThanks.get(), {0.f, -300.f});
    popup->HolderLose2 = T::Group("HolderLose2", holder, false);
    popup->ButtonContinue = T::Button("ButtonContinue", popup->HolderLose2->gameObject());
    return root;
}

void LosePopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &LosePopup::CreatePrefab); }
