/*
 * Offers the boss fight and carries out the player's answer. Init opens the popup with the skip
 * button hidden and reveals it after a delay, while both buttons and the back key lead to Choose.
 * Choose records the answer in GameData at once, then closes the popup, through a fade if popup
 * animation is on, and finally sets up the enemy for the match.
 */
#include "features/BossEventPopup.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "features/LiveHubHooks.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "foundation/Utility.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameMode.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::CanvasManager;

void BossEventPopup::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, Holder, ButtonJoin, ButtonSkip, TextSkip, canvasGroupButtonSkip);
}

void BossEventPopup::Awake() {
    engine::Ref<BossEventPopup> self(this);
    if (ButtonJoin) ButtonJoin->onClick.AddListener(this, [self] { if (self) self->JointTheFightMerge(); });
    if (ButtonSkip) ButtonSkip->onClick.AddListener(this, [self] { if (self) self->SkipMerge(); });
}

void BossEventPopup::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // Reopens the popup for a new answer; without this reset, an instance used before would ignore
    // both buttons.
    chosen = false;
    LiveUi::Show(ButtonSkip.get(), false);
    if (TextSkip) TextSkip->color.a = 0.f;
    engine::Ref<BossEventPopup> self(this);
    // Starts the skip delay. It is passed to the opening fade as its callback or called directly
    // when there is no fade, so the button appears by the same route in both cases. Each stage
    // tests self, as the popup may be gone by then.
    auto revealSkip = [self] {
        if (!self) return;
        self->StartCoroutine(KivFramework::Utility::CRDelayFunction(GlobalInfo::DelayShowSkip, [self] {
            if (!self) return;
            LiveUi::Show(self->ButtonSkip.get(), true);
            // The button, its canvas group and its text are each made visible, because Init
            // cleared the text's alpha separately from hiding the button.
            if (self->canvasGroupButtonSkip) self->canvasGroupButtonSkip->set_alpha(1.f);
            if (self->TextSkip) self->TextSkip->color.a = 1.f;
        }));
    };
    if (GlobalInfo::IsInstanceValid() && GlobalInfo::I()->valueAnimPopup) GlobalInfo::I()->AnimFadePopup(Holder.get(), false, revealSkip);
    else revealSkip();
}

void BossEventPopup::HandleSafeChoice() {
    // Goes through the button rather than calling Choose, so the back key runs the same listeners
    // as a press and does nothing while the button is hidden or not interactable.
    if (engine::Button* join = ButtonJoin.get(); join && LiveUi::Shown(join) && join->IsInteractable()) join->Invoke();
}

void BossEventPopup::JointTheFightMerge() { Choose(true); }

void BossEventPopup::SkipMerge() { Choose(false); }

void BossEventPopup::Choose(bool join) {
    // One choice per opening: a second press while the popup fades out counts nothing.
    if (chosen) return;
    // Set before any saving or fading, so a press that comes while the closing callback is pending
    // returns above.
    chosen = true;
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    GameData* data = GameData::I();
    if (data) {
        // Progress is recorded for both answers, but the event match count rises for a join alone.
        // Both happen before the close callback, so the enemy scale is set after this join has
        // been counted.
        data->SetBossEventProgress();
        if (join) data->AddMatchCount(GameMode::EVENT);
    }
    engine::Ref<BossEventPopup> self(this);
    auto close = [self, join] {
        if (!self) return;
        self->Pop();
        if (join) {
            // The scale must be switched on before UpdateHPStat, which refreshes the enemy already
            // standing in the battle.
            GlobalInfo::SetEnemyHpDmgScale(true);
            if (BattleManager::IsInstanceValid())
                if (BaseCharacter* enemy = BattleManager::I()->EnemyCharacter()) enemy->UpdateHPStat();
        } else {
            LiveHubHooks::ChangeEnemyBackToNormalLevel();
        }
    };
    // Without GlobalInfo, or with popup animation off, the callback runs immediately, so the
    // choice takes effect with or without a fade.
    if (GlobalInfo::IsInstanceValid() && GlobalInfo::I()->valueAnimPopup) GlobalInfo::I()->AnimFadePopup(Holder.get(), true, close);
    else close();
}

std::unique_ptr<engine::GameObject> BossEventPopup::CreatePrefab() {
    std::unique_ptr<engine::GameObject> root;
    auto* popup = LiveUi::MakeRoot<BossEventPopup>(root, "BossEventPopup");
    engine::CanvasGroup* holder = LiveUi::MakeHolder(root.get());
    popup->Holder = holder;
    engine::GameObject* h = holder->gameObject();
    popup->ButtonJoin = LiveUi::MakeButton(h, "ButtonJoin", {0.f, -300.f});
    popup->ButtonSkip = LiveUi::MakeButton(h, "ButtonSkip", {0.f, -500.f});
    popup->canvasGroupButtonSkip = popup->ButtonSkip->gameObject()->AddComponent<engine::CanvasGroup>();
    popup->TextSkip = LiveUi::MakeText(popup->ButtonSkip->gameObject(), "TextSkip");
    return root;
}

void BossEventPopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &BossEventPopup::CreatePrefab); }
