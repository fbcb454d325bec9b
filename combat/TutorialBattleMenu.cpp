/*
 * Runs a two-step lesson inside a live battle as one coroutine. Init copies the controls and
 * starts CheckTutorial, which locks buttons, shows a panel and then waits on flags. Update feeds
 * those flags: it polls the button that belongs to the current step and counts fresh presses. The
 * coroutine therefore has to set step and reset the count before it waits for input. OnDisable
 * puts the game mode back if the coroutine did not get that far.
 */
#include "combat/TutorialBattleMenu.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleCamera.h"
#include "combat/BattleManager.h"
#include "combat/NameHolderControl.h"
#include "combat/StepTutorial.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiTweens.h"
#include "foundation/CanvasManager.h"
#include "services/GameTracking.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;

namespace {

float FadeDuration() {
    const GlobalInfo* info = GlobalInfo::I();
    // Without the global info or its preset, fades take 0.3 s.
    return info && info->valueTutorialBattle ? info->valueTutorialBattle->Duration : 0.3f;
}

BaseCharacter* Player() {
    return BattleManager::IsInstanceValid() ? BattleManager::I()->PlayerCharacter() : nullptr;
}

}  // namespace

void TutorialBattleMenu::OnCloned(const engine::CloneMap& map) {
    Holder.Remap(map);
    engine::RemapAll(StepTutorialBattle, map);
}

void TutorialBattleMenu::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    if (const GlobalInfo* info = GlobalInfo::I()) {
        touchButtonRigs = info->touchButtonRigs;
        touchDynamicJoyRigs = info->touchDynamicJoyRigs;
        joystick = info->joystick;
    }
    if (const GameData* data = GameData::I()) isDoneAllTutorialBattle = data->IsDoneAllTutorialBattle();
    if (engine::CanvasGroup* h = Holder.get()) {
        h->set_alpha(0.f);
        engine::DOFade(h, 1.f, FadeDuration());
    }
    // Panels start invisible, and CheckTutorial fades in the one whose step is still to be done.
    for (auto& panel : StepTutorialBattle)
        if (panel) panel->SetAlpha(0.f);
    // Started last, because the coroutine locks the controls that were copied above.
    StartCoroutine(CheckTutorial());
}

void TutorialBattleMenu::OnDisable() {
    // Closed before its end (a forced loss): the mode must not stay TRAINING.
    if (modeChanged_)
        if (GameData* data = GameData::I()) data->SetCurrentGameMode(rememberedMode_);
    modeChanged_ = false;
}

void TutorialBattleMenu::EnableOneInputRig(int index) {
    // The lock is set on each button by comparing indexes: with index 1, button 0 is locked and
    // button 1 is free. An index of -1 matches no button, so all are locked.
    for (size_t i = 0; i < touchButtonRigs.size(); ++i)
        if (engine::VirtualButton* b = touchButtonRigs[i].get()) b->SetLocked(static_cast<int>(i) != index);
}

void TutorialBattleMenu::DisableOneInputRig(int index) {
    // The reverse test of EnableOneInputRig, so -1 here leaves every button unlocked.
    for (size_t i = 0; i < touchButtonRigs.size(); ++i)
        if (engine::VirtualButton* b = touchButtonRigs[i].get()) b->SetLocked(static_cast<int>(i) == index);
}

void TutorialBattleMenu::SetMovementLocked(bool locked) {
    for (engine::VirtualStick* s : {joystick.get(), touchDynamicJoyRigs.get()})
        if (s) s->SetLocked(locked);
}

bool TutorialBattleMenu::Held() const {
    // The step number doubles as the button index. A step outside the list or an empty entry
    // counts as not held.
    const engine::VirtualButton* b =
        step >= 0 && step < static_cast<int>(touchButtonRigs.size()) ? touchButtonRigs[static_cast<size_t>(step)].get()
                                                                    : nullptr;
    return b && b->isHeld();
}

void TutorialBattleMenu::Update() {
    if (isDoneAllTutorialBattle) return;
    const bool pressed = Held();
    // A press counts on the frame it begins. isCanTouch still says here whether the button was up
    // on the last update, so it must be read before it is rewritten below. Up, down, down, up,
    // down gives a count of 2.
    if (isCanTouch && pressed) ++_countInput;
    isCanTouchHold = pressed;
    isCanTouch = !pressed;
    hasFullInput = _countInput >= maxInput;
}

void TutorialBattleMenu::FadePanel(int index, float alpha) {
    if (index < 0 || index >= static_cast<int>(StepTutorialBattle.size())) return;
    if (StepTutorial* p = StepTutorialBattle[static_cast<size_t>(index)].get()) p->DOFade(alpha, FadeDuration());
}

engine::Routine TutorialBattleMenu::CheckTutorial() {
    GameData* data = GameData::I();
    const float d = FadeDuration();
    if (data) {
        // The old mode is saved before it is overwritten, and modeChanged_ tells OnDisable that
        // there is something to restore.
        rememberedMode_ = data->CurrentGameMode();
        data->SetCurrentGameMode(GameMode::TRAINING);
        modeChanged_ = true;
    }
    step = ATK;
    SetMovementLocked(true);
    GetPosMasked(ATK);

    const bool atkDone = data && data->IsDoneTutorialBattle(TutorialBattleStep::ATK);
    if (atkDone) {
        // A step already saved as done is not shown or tracked; the player goes straight to
        // fighting with the ultimate locked.
        if (!StepTutorialBattle.empty() && StepTutorialBattle[0]) StepTutorialBattle[0]->SetAlpha(0.f);
        DisableOneInputRig(ULTIMATE);
    } else {
        GameTracking::TrackTutorialStep(GameTracking::eTutorialStep::atk);
        EnableOneInputRig(ATK);
        FadePanel(ATK, 1.f);
        // Update works out hasFullInput from the count on each frame, so clearing the flag without
        // the count would let an old press finish the step.
        _countInput = 0;
        isCanTouch = true;
        maxInput = 1;
        hasFullInput = false;
        while (!hasFullInput) co_await engine::NextFrame();
        isCanTouch = false;
        if (data) data->SetDoneTutorialBattle(TutorialBattleStep::ATK);
        // Just the extra part fades here. The rest of the panel stays up until the ultimate is
        // charged.
        if (!StepTutorialBattle.empty() && StepTutorialBattle[0]) StepTutorialBattle[0]->DOFadeCanvasGroupAdd(0.f, d);
        DisableOneInputRig(ULTIMATE);
        co_await engine::WaitForSeconds(d);
        while (isCanTouchHold) co_await engine::NextFrame();
    }
    // Free fighting until the ultimate is charged (nothing to wait for when both steps are done).
    const bool ultiDone = data && data->IsDoneTutorialBattle(TutorialBattleStep::ULTIMATE);
    while (!ultiDone) {
        const BaseCharacter* p = Player();
        // The wait ends once MP reaches the cost: with a cost of 100, 99 waits and 100 goes on. A
        // missing player or power data also ends it, so the coroutine can't hang on them.
        if (!p || !p->powerInfo || p->MP() >= static_cast<float>(p->powerInfo->UltimateMoveCost)) break;
        co_await engine::NextFrame();
    }
    FadePanel(ATK, 0.f);
    // From here Held looks at the ultimate button, so attack presses no longer count.
    step = ULTIMATE;
    GetPosMasked(ULTIMATE);
    if (ultiDone) {
        if (StepTutorialBattle.size() > 1 && StepTutorialBattle[1]) StepTutorialBattle[1]->SetAlpha(0.f);
        EnableOneInputRig(-1);
    } else {
        GameTracking::TrackTutorialStep(GameTracking::eTutorialStep::ulti);
        EnableOneInputRig(ULTIMATE);
        isCanTouch = false;
        FadePanel(ULTIMATE, 1.f);
        co_await engine::WaitForSeconds(d);
        isCanTouch = true;
        // The player is fetched again on each frame, as it may disappear while waiting. Presses
        // made before the fighter is idle are dropped, because the count is zeroed after this
        // loop.
        while (const BaseCharacter* p = Player()) {
            if (p->stateID() == StateID::IdleStateID) break;
            co_await engine::NextFrame();
        }
        _countInput = 0;
        hasFullInput = false;
        maxInput = 1;
        while (!hasFullInput) co_await engine::NextFrame();
        isCanTouch = false;
        if (data) data->SetDoneTutorialBattle(TutorialBattleStep::ULTIMATE);
        co_await engine::WaitForEndOfFrame();
        // The press reaches the fighter on the next frame: wait for the ultimate to begin, then end.
        for (int frames = 0; frames < 30; ++frames) {
            const BaseCharacter* p = Player();
            // The limit of 30 frames lets the lesson finish even if the ultimate does not begin.
            if (!p || p->stateID() == StateID::UltimateSkillStateID) break;
            co_await engine::NextFrame();
        }
        FadePanel(ULTIMATE, 0.f);
        // No button works while the ultimate plays out.
        EnableOneInputRig(-1);
        while (const BaseCharacter* p = Player()) {
            // Leaving the ultimate state, for whatever state follows, is what ends this wait.
            if (p->stateID() != StateID::UltimateSkillStateID) break;
            co_await engine::NextFrame();
        }
        co_await engine::WaitForSeconds(1.2f);
        while (isCanTouchHold) co_await engine::NextFrame();
    }

    // Finish.
    if (data) {
        // Read again after the steps were saved, since the value from Init may be out of date;
        // once true, it also stops the polling in Update.
        isDoneAllTutorialBattle = data->IsDoneAllTutorialBattle();
        data->SetCurrentGameMode(rememberedMode_);
    }
    // The mode is already restored, so a later OnDisable must not write it a second time.
    modeChanged_ = false;
    co_await engine::WaitForEndOfFrame();
    BattleManager* b = BattleManager::IsInstanceValid() ? BattleManager::I() : nullptr;
    // Either entry may be null, which is why each loop below skips empty ones.
    const std::vector<BaseCharacter*> both = {b ? b->PlayerCharacter() : nullptr, b ? b->EnemyCharacter() : nullptr};
    for (BaseCharacter* f : both) {
        if (!f) continue;
        if (AudioHandle* audio = f->audioHandle.get()) {
            // The walk and run sounds are stopped by hand, as the fighter is put into its idle
            // animation directly and not through a state change here.
            audio->StopSound(SoundIndex::WALK);
            audio->StopSound(SoundIndex::RUN);
        }
        if (f->animInfo) f->PlayAnimation(f->animInfo->idleAnim, false, false);
    }
    co_await engine::WaitForEndOfFrame();
    for (BaseCharacter* f : both) {
        if (!f) continue;
        f->SetHP(f->maxHP());
        // With a maximum of 300 energy, this leaves 50.
        f->SetMP(f->maxMP() * 0.16666667f);
        f->SetIsPause(true);
    }
    if (BattleCamera::IsInstanceValid()) BattleCamera::I()->UpdateCameraDontMove();
    for (BaseCharacter* f : both)
        if (f) {
            // Facing is updated before the name board, which is then placed for the new facing.
            f->UpdateFacingEnemy();
            if (NameHolderControl* board = f->nameHolderControl.get()) board->UpdatePosition();
        }
    // Buttons and sticks are released before the overlay closes, since the locks sit on shared
    // controls that do not belong to it.
    DisableOneInputRig(-1);
    SetMovementLocked(false);
    Pop();
}

std::unique_ptr<engine::GameObject> TutorialBattleMenu::CreatePrefab() {
    auto root = engine::ui::CreateDetachedObject("TutorialBattleMenu");
    auto* menu = root->AddComponent<TutorialBattleMenu>();
    menu->_UILayer = eUILayer::Menu;
    menu->Holder = root->AddComponent<engine::CanvasGroup>();
    // The order matters: a panel's place in the list must equal its step constant, ATK 0 and
    // ULTIMATE 1, because FadePanel indexes by it.
    for (const char* name : {"StepAtk", "StepUltimate"}) {
        engine::GameObject* panel = engine::ui::CreateObject(name, root.get());
        auto* stepPanel = panel->AddComponent<StepTutorial>();
        stepPanel->canvasGroupTotal = panel->AddComponent<engine::CanvasGroup>();
        engine::GameObject* extra = engine::ui::CreateObject("Extra", panel);
        stepPanel->canvasGroupAdd = extra->AddComponent<engine::CanvasGroup>();
        stepPanel->transformCanvasGroupAdd = extra->transform();
        engine::GameObject* arrow = engine::ui::CreateObject("Arrow", panel);
        stepPanel->imageArrow = arrow->AddComponent<engine::Image>();
        menu->StepTutorialBattle.emplace_back(stepPanel);
    }
    // The caller takes ownership of the whole tree; the menu and panels keep references into it.
    return root;
}

void TutorialBattleMenu::RegisterPrefab() {
    CanvasManager::RegisterTemplate(kIdentifier, &TutorialBattleMenu::CreatePrefab);
}
