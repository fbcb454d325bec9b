/*
 * Sells one booster and animates its own offer away. InitItem readies the offer; a click reaches
 * ClickButtonCash, which either pays, grants, announces and hides, or shows the not-enough text.
 * Two callbacks set by the popup report the purchase and each step of the shrinking, so the popup
 * can adjust its count and layout. Flags keep a purchase from repeating and the text animation
 * from overlapping itself.
 */
#include "menus/BoosterFindingItem.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiTweens.h"
#include "menus/TournamentAnimations.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

#include <string>

void BoosterFindingItem::Awake() {
    engine::Ref<BoosterFindingItem> self(this);
    if (engine::Button* button = buttonCash.get())
        button->onClick.AddListener(this, [self] {
            if (BoosterFindingItem* item = self.get()) item->ClickButtonCash();
        });
}

void BoosterFindingItem::KillTweens() {
    // These are all the objects this class tweens. A tween on a further object has to be added
    // here, or it will survive a reset.
    for (const engine::Object* target : {static_cast<const engine::Object*>(rectItem.get()),
                                         static_cast<const engine::Object*>(rectContain.get()),
                                         static_cast<const engine::Object*>(canvasgroupItem.get()),
                                         static_cast<const engine::Object*>(canvasgroupTextNotEnoughCash.get()),
                                         static_cast<const engine::Object*>(rectTextNotEnoughCash.get())})
        if (target) engine::Tween::KillTarget(target);
}

// Undoes what an earlier purchase left behind: alpha 0, a width of 5, contents shifted by 100 and
// an inactive object. The tweens go first, since a running one would overwrite the values set
// here.
void BoosterFindingItem::InitItem() {
    KillTweens();
    if (engine::GameObject* text = textNotEnoughCashObject.get()) text->SetActive(false);
    if (engine::CanvasGroup* group = canvasgroupTextNotEnoughCash.get()) group->set_alpha(0.f);
    if (engine::Animator* animator = animatorItem.get()) animator->set_enabled(false);
    hasRunTextNotEnoughCash = false;
    hasClickButtonCash = false;
    if (engine::CanvasGroup* group = canvasgroupItem.get()) group->set_alpha(1.f);
    if (engine::RectTransform* rect = rectItem.get()) rect->set_sizeDelta(engine::Vector2(263.f, 300.f));
    if (engine::RectTransform* rect = rectContain.get()) rect->set_anchoredPosition(engine::Vector2(0.f, 0.f));
    gameObject()->SetActive(true);
    hasRunAnimationButton = false;
}

void BoosterFindingItem::SetActionWhenClick(std::function<void()> action) {
    // The first action stays, so repeated openings of the same popup do not replace it. Setting
    // another one requires clearing it first, as OnCloned does.
    if (!actionWhenClick) actionWhenClick = std::move(action);
}

void BoosterFindingItem::SetActionUpdatePopup(std::function<void()> action) {
    if (!actionUpdatePopup) actionUpdatePopup = std::move(action);
}

void BoosterFindingItem::RunAnimationButton() {
    if (engine::Animator* animator = animatorItem.get()) {
        animator->set_enabled(true);
        animator->Play(kAttentionState, true);
    }
    // Set even without an animator, so the popup's random choice moves on to another offer.
    hasRunAnimationButton = true;
}

void BoosterFindingItem::ClickButtonCash() {
    if (AudioManager* audio = AudioManager::I()) audio->PlaySound(MenuSoundIndex::CLICK);
    // The button stays on screen during the 0.3 s hide animation; this stops a second click from
    // paying again.
    if (hasClickButtonCash) return;
    GameData* data = GameData::I();
    if (!data) return;
    engine::Ref<BoosterFindingItem> self(this);
    const bool paid = data->UseSoftCurrency(amountCashOfButtonCash, kReason, [self] {
        if (BoosterFindingItem* item = self.get()) item->RunTextNotEnoughCash();
    });
    if (!paid) return;
    // The booster is granted before the announcement, because the rows listening to it use the
    // booster and read the owned counts straight away.
    data->GainBooster(boosterType, 1);
    hasClickButtonCash = true;
    GlobalInfo::actionChooseBoosterInFindingMenu.Invoke(boosterType);
    RunHideAnimation();
    // Comes after RunHideAnimation because the popup lowers numberBooster here. With two offers
    // left, the hide animation still sees 2 and slides; after this call the other offer holds 1.
    if (actionWhenClick) actionWhenClick();
}

void BoosterFindingItem::RunTextNotEnoughCash() {
    // Clicks during the animation are ignored instead of restarting it; the fade's completion
    // clears the flag.
    if (hasRunTextNotEnoughCash) return;
    hasRunTextNotEnoughCash = true;
    if (engine::GameObject* text = textNotEnoughCashObject.get()) text->SetActive(true);
    engine::CanvasGroup* group = canvasgroupTextNotEnoughCash.get();
    engine::RectTransform* rect = rectTextNotEnoughCash.get();
    // The previous run ended transparent and at -80, so both start values are restored before the
    // text rises from -141 again.
    if (group) group->set_alpha(1.f);
    if (rect) rect->set_anchoredPosition(engine::Vector2(0.f, -141.f));
    engine::DOAnchorPosY(rect, -80.f, 0.3f).SetEase(engine::Ease::Linear);
    engine::Ref<BoosterFindingItem> self(this);
    engine::DOFade(group, 0.f, 0.3f).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (BoosterFindingItem* item = self.get()) item->hasRunTextNotEnoughCash = false;
    });
}

void BoosterFindingItem::RunHideAnimation() {
    // An outer offer slides its contents outwards while others remain. The middle one has neither
    // flag set and only shrinks, as does the last offer left.
    if (numberBooster > 1) {
        if (isLastRight) engine::DOAnchorPosX(rectContain.get(), 100.f, 0.3f);
        if (isLashLeft) engine::DOAnchorPosX(rectContain.get(), -100.f, 0.3f);
    }
    // Only the width collapses, from 263 to 5. The duration matches the fade, so the offer is
    // narrow and invisible by the time it is deactivated.
    engine::DOSizeDelta(rectItem.get(), engine::Vector2(5.f, 300.f), 0.3f).SetEase(engine::Ease::Linear);
    engine::Ref<BoosterFindingItem> self(this);
    engine::DOFade(canvasgroupItem.get(), 0.f, 0.3f)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([self] {
            // The neighbours have to close up as the width changes, so the popup is told on every
            // update of the fade.
            if (BoosterFindingItem* item = self.get())
                if (item->actionUpdatePopup) item->actionUpdatePopup();
        })
        .OnComplete([self] {
            if (BoosterFindingItem* item = self.get()) item->gameObject()->SetActive(false);
        });
}

// Covers the popup closing in mid-animation. A flag left set by an interrupted text animation is
// cleared by the next InitItem.
void BoosterFindingItem::OnDisable() { KillTweens(); }

void BoosterFindingItem::OnCloned(const engine::CloneMap& map) {
    buttonCash.Remap(map);
    rectItem.Remap(map);
    rectContain.Remap(map);
    canvasgroupItem.Remap(map);
    animatorItem.Remap(map);
    textNotEnoughCashObject.Remap(map);
    canvasgroupTextNotEnoughCash.Remap(map);
    rectTextNotEnoughCash.Remap(map);
    // Copied callbacks would point to the template's popup, and since the setters keep the first
    // action, the clone's popup could not replace them.
    actionWhenClick = nullptr;
    actionUpdatePopup = nullptr;
}

BoosterFindingItem* BoosterFindingItem::Create(engine::GameObject* parent, BoosterType type) {
    engine::GameObject* root = engine::ui::CreateObject("Offer" + std::to_string(static_cast<int>(type)), parent);
    // Built inactive, so its creation handler runs once the parts are in place.
    root->SetActive(false);
    auto* item = root->AddComponent<BoosterFindingItem>();
    item->boosterType = type;
    item->rectItem = engine::RectTransform::Of(root);
    item->rectItem->set_sizeDelta(engine::Vector2(263.f, 300.f));
    item->canvasgroupItem = root->AddComponent<engine::CanvasGroup>();
    auto* animator = root->AddComponent<engine::Animator>();
    animator->controller = TournamentAnimations::Controller();
    animator->set_enabled(false);
    item->animatorItem = animator;
    // A separate child holds the contents, so they can slide sideways while the parent's layout
    // group controls the position of the root.
    engine::GameObject* contain = engine::ui::CreateObject("Contain", root);
    item->rectContain = engine::RectTransform::Of(contain);
    // The background takes no pointer input; the image on the cash button below keeps it, as the
    // button needs it for clicks.
    contain->AddComponent<engine::Image>()->raycastTarget = false;
    engine::GameObject* cash = engine::ui::CreateObject("ButtonCash", contain);
    engine::RectTransform::Of(cash)->set_sizeDelta(engine::Vector2(220.f, 90.f));
    engine::RectTransform::Of(cash)->set_anchoredPosition(engine::Vector2(0.f, -100.f));
    cash->AddComponent<engine::Image>();
    item->buttonCash = cash->AddComponent<engine::Button>();
    engine::GameObject* notEnough = engine::ui::CreateObject("TextNotEnoughCash", root);
    item->textNotEnoughCashObject = notEnough;
    item->canvasgroupTextNotEnoughCash = notEnough->AddComponent<engine::CanvasGroup>();
    item->rectTextNotEnoughCash = engine::RectTransform::Of(notEnough);
    notEnough->AddComponent<engine::Text>()->raycastTarget = false;
    notEnough->SetActive(false);
    root->SetActive(true);
    return item;
}
