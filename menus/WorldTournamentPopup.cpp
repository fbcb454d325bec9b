/*
 * Offers the tournament and closes when the player joins, refuses or runs out of time. Init takes
 * the end time from its parameters and starts two independent coroutines, which bring the join
 * button to life early and the refuse button late. Update rewrites the countdown from the server
 * clock and pops the popup once the end is reached, unless the cheat parameter turns both off.
 * Joining only sets a global flag and raises an event; the listeners do the switching.
 */
#include "menus/WorldTournamentPopup.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"
#include "menus/TournamentAnimations.h"
#include "services/KivServer.h"
#include "state/AudioManager.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <chrono>
#include <cmath>

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::GetParam;
using KivFramework::UI::InitParams;

// Rounds up, so the last fraction of a second still reads 1s, and turns negative time into 0. From
// one day on the seconds are dropped: 93784 s gives 1d 2h 3m, while 3725 s gives 1h 2m 5s.
std::string WorldTournamentPopup::FormatTimeRemain(double secondsLeft) {
    const long long s = std::max(0LL, static_cast<long long>(std::ceil(secondsLeft)));
    if (s >= 86400) {
        const long long days = s / 86400;
        // s / 3600 is the total number of hours, so the whole days are taken off again: 26 - 24 =
        // 2.
        return std::to_string(days) + "d " + std::to_string(s / 3600 - 24 * days) + "h " +
               std::to_string((s % 3600) / 60) + "m";
    }
    return std::to_string(s / 3600) + "h " + std::to_string((s % 3600) / 60) + "m " + std::to_string(s % 60) + "s";
}

void WorldTournamentPopup::Awake() {
    engine::Ref<WorldTournamentPopup> self(this);
    if (engine::Button* join = buttonJoin.get())
        join->onClick.AddListener(this, [self] {
            if (WorldTournamentPopup* p = self.get()) p->OnClickJoin();
        });
    if (engine::Button* no = buttonNoThanks.get())
        no->onClick.AddListener(this, [self] {
            if (WorldTournamentPopup* p = self.get()) p->OnClickNoThanks();
        });
}

// The start state set here must be complete before the coroutines run: the refuse button invisible
// and dead, the join button at 0.8 of its size and both loop animators off.
void WorldTournamentPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    if (engine::CanvasGroup* group = canvasgroupButtonNoThank.get()) {
        group->set_alpha(0.f);
        group->interactable = false;
    }
    // Without a date in the parameters the old value stays, and Update judges the end by that.
    if (const auto* end = GetParam<KivFramework::DateTime>(initParams, 0)) dateEndTournament = *end;
    useCheatShowButtonTournament = KivFramework::UI::GetParamOr<bool>(initParams, 1, false);
    // Switched off so that no clip plays before CRShowJoinButton turns the animators on at its own
    // times.
    if (engine::Animator* a = animatorButton.get()) a->set_enabled(false);
    if (engine::Animator* a = animatorCashLoop.get()) a->set_enabled(false);
    if (engine::RectTransform* rect = rectButtonJoin.get()) rect->localScale = engine::Vector3(0.8f);
    // Both timers start together: the join button moves at 0.5 s, the cash loop at 0.7 s and the
    // refuse button comes in at 3.5 s.
    StartCoroutine(CRShowNoThanks());
    StartCoroutine(CRShowJoinButton());
}

engine::Routine WorldTournamentPopup::CRShowNoThanks() {
    co_await engine::WaitForSeconds(3.5f);
    if (engine::Animator* a = animatorPopup.get()) {
        a->set_enabled(true);
        a->Play("WorldTournament_ShowNoThank", true);
    }
    // What the animation does to the no-thanks button.
    if (engine::CanvasGroup* group = canvasgroupButtonNoThank.get()) {
        // Set outside the animator check, so the player can refuse even when the template has no
        // animator. Alpha and interactable go together, because Init cleared both.
        group->set_alpha(1.f);
        group->interactable = true;
    }
}

// The second wait counts from the end of the first, so the cash loop starts 0.5 + 0.2 = 0.7 s
// after opening. Each animator is optional and does not hold up the other.
engine::Routine WorldTournamentPopup::CRShowJoinButton() {
    co_await engine::WaitForSeconds(0.5f);
    if (engine::Animator* a = animatorButton.get()) {
        a->set_enabled(true);
        a->Play("ButtonScaleWorldTournament", true);
    }
    co_await engine::WaitForSeconds(0.2f);
    if (engine::Animator* a = animatorCashLoop.get()) {
        a->set_enabled(true);
        a->Play("WorldTournament_Idle", true);
    }
}

void WorldTournamentPopup::Update() {
    // With the cheat on, the popup neither counts down nor closes by itself; only the buttons end
    // it.
    if (useCheatShowButtonTournament) return;
    // The end is compared with the server's UTC time, so the date handed to Init must be UTC too.
    const KivFramework::DateTime now = KivFramework::Server::KivServer::CurrentTimeUtc();
    if (now < dateEndTournament) {
        const double left = std::chrono::duration<double>(dateEndTournament - now).count();
        if (engine::Text* text = textTimeRemain.get()) text->text = FormatTimeRemain(left);
        return;
    }
    // Reached when the time is equal to the end or past it, so the countdown never shows a
    // finished tournament.
    Pop();
}

void WorldTournamentPopup::OnClickJoin() {
    if (AudioManager* audio = AudioManager::I()) audio->PlaySound(MenuSoundIndex::CLICK);
    // Set before the event goes out, so that its listeners already find the tournament mode on.
    GameManager::isPlayTournament = true;
    if (!GlobalInfo::actionChangeTournament.Empty()) GlobalInfo::actionChangeTournament.Invoke();
    Pop();
}

// Leaves isPlayTournament as it was and raises no event; refusing only closes the popup.
void WorldTournamentPopup::OnClickNoThanks() {
    if (AudioManager* audio = AudioManager::I()) audio->PlaySound(MenuSoundIndex::CLICK);
    Pop();
}

// Moves each reference from the template's objects to the clone's, so every Ref added to
// CreatePrefab needs its line here.
void WorldTournamentPopup::OnCloned(const engine::CloneMap& map) {
    buttonJoin.Remap(map);
    buttonNoThanks.Remap(map);
    textTimeRemain.Remap(map);
    canvasgroupButtonNoThank.Remap(map);
    animatorPopup.Remap(map);
    animatorButton.Remap(map);
    animatorCashLoop.Remap(map);
    rectButtonJoin.Remap(map);
}

std::unique_ptr<engine::GameObject> WorldTournamentPopup::CreatePrefab() {
    auto root = engine::ui::CreateDetachedObject("WorldTournamentPopup");
    engine::RectTransform::Of(root.get())->StretchToParent();
    auto* popup = root->AddComponent<WorldTournamentPopup>();
    popup->_UILayer = eUILayer::Popup;
    // One controller serves all three animators, on the root, the join button and the cash
    // decoration; the coroutines pick a clip by name, so those names must exist in it.
    engine::AnimatorController* clips = TournamentAnimations::Controller();
    auto animator = [clips](engine::GameObject* go) {
        auto* a = go->AddComponent<engine::Animator>();
        a->controller = clips;
        return a;
    };
    popup->animatorPopup = animator(root.get());
    // A black layer at 75% over the whole stretched root dims the screen behind the popup.
    root->AddComponent<engine::Image>()->color = engine::Color(0.f, 0.f, 0.f, 0.75f);

    engine::GameObject* join = engine::ui::CreateObject("ButtonJoin", root.get());
    popup->rectButtonJoin = engine::RectTransform::Of(join);
    popup->rectButtonJoin->set_sizeDelta(engine::Vector2(360.f, 130.f));
    popup->rectButtonJoin->set_anchoredPosition(engine::Vector2(0.f, -200.f));
    join->AddComponent<engine::Image>();
    popup->buttonJoin = join->AddComponent<engine::Button>();
    popup->animatorButton = animator(join);

    engine::GameObject* no = engine::ui::CreateObject("ButtonNoThanks", root.get());
    engine::RectTransform::Of(no)->set_sizeDelta(engine::Vector2(300.f, 90.f));
    engine::RectTransform::Of(no)->set_anchoredPosition(engine::Vector2(0.f, -360.f));
    // The group sits on the refuse button itself, so Init and CRShowNoThanks change that button
    // alone and leave the join button visible.
    popup->canvasgroupButtonNoThank = no->AddComponent<engine::CanvasGroup>();
    no->AddComponent<engine::Image>();
    popup->buttonNoThanks = no->AddComponent<engine::Button>();

    engine::GameObject* decoration = engine::ui::CreateObject("CashLoop", root.get());
    // The decoration, like the time text below, must not catch touches meant for the buttons.
    decoration->AddComponent<engine::Image>()->raycastTarget = false;
    popup->animatorCashLoop = animator(decoration);

    engine::GameObject* time = engine::ui::CreateObject("TextTimeRemain", root.get());
    engine::RectTransform::Of(time)->set_anchoredPosition(engine::Vector2(0.f, 120.f));
    popup->textTimeRemain = time->AddComponent<engine::Text>();
    popup->textTimeRemain->raycastTarget = false;
    return root;
}

void WorldTournamentPopup::RegisterPrefab() {
    CanvasManager::RegisterTemplate(kIdentifier, &WorldTournamentPopup::CreatePrefab);
}
