/*
 * Runs one reward chest as a chain of timed steps: reset, chest entrance, button entrance, click,
 * reveal. The popup calls ResetItem, ShowChest and ShowButton in that order; a click then leads to
 * Take, which has the popup fill rewardType and amountReward before ShowReward draws them.
 * isGetReward marks the chest as taken and stops late clicks and advert results from taking it
 * again. The lock belongs to the popup and is switched through actionLockWinBossPopup.
 */
#include "menus/WinBossItem.h"

#include "data/AssetLookup.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "menus/MatchScreenKit.h"
#include "menus/MenuTemplate.h"
#include "menus/WinBossPopup.h"
#include "services/GameAds.h"

#include <string>

namespace {

// Equal to the 0.8 given for Chest_Scale in CreateTemplate, so the idle state follows the
// entrance; change both together.
constexpr float kChestIdleAfter = 0.8f;
constexpr float kButtonScaleAfter = 0.95f;
constexpr float kContainRise = 0.15f;
constexpr float kRewardSlide = 0.18f;

void Play(const engine::Ref<engine::Animator>& a, const char* state) {
    if (engine::Animator* p = a.get()) p->Play(state, true);
}
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

void WinBossItem::Awake() {
    engine::Ref<WinBossItem> self(this);
    if (engine::Button* b = buttonOpen.get())
        b->onClick.AddListener(this, [self] {
            if (WinBossItem* p = self.get()) p->OnClickOpen();
        });
}

void WinBossItem::ResetItem() {
    Show(rewardObject, false);
    Show(rewardUnlockObject, false);
    if (engine::Button* b = buttonOpen.get()) b->gameObject()->SetActive(false);
    Show(tickObject, false);
    // A rise begun by ShowButton in an earlier opening may still be running. It is killed before
    // the chest goes back to y -30, or it would go on pulling it up to 0.
    if (engine::RectTransform* r = rectContain.get()) {
        engine::Tween::KillTarget(r, false);
        r->set_anchoredPosition({0.f, -30.f});
    }
    isGetReward = false;
    Show(freeObject, true);
    Show(openObject, false);
}

void WinBossItem::ShowChest() {
    Show(rewardObject, true);
    Play(animatorReward, "Chest_Scale");
    StartCoroutine(CRChest());
}

engine::Routine WinBossItem::CRChest() {
    co_await engine::WaitForSeconds(kChestIdleAfter);
    // The chest may have been taken during the wait; the idle state would then cut into the
    // reveal, which plays on the same animator.
    if (!isGetReward) Play(animatorReward, "Chest_Idle");
}

void WinBossItem::ShowButton() {
    if (isGetReward) return;
    if (engine::RectTransform* r = rectContain.get()) engine::DOAnchorPosY(r, 0.f, kContainRise);
    if (engine::Button* b = buttonOpen.get()) b->gameObject()->SetActive(true);
    Play(animatorButtonOpenObject, "Free_Scale");
    StartCoroutine(CRButton());
}

engine::Routine WinBossItem::CRButton() {
    co_await engine::WaitForSeconds(kButtonScaleAfter);
    Play(animatorButtonOpenObject, "ButtonScale");
    // Releases the lock set by the popup's CRChestIntro, which does not release it itself.
    if (actionLockWinBossPopup) actionLockWinBossPopup(false);
}

bool WinBossItem::IsOnAdsFace() const {
    // The face is read from openObject's own active flag, not from a separate field, so a missing
    // openObject counts as the free face.
    const engine::GameObject* ads = openObject.get();
    return ads && ads->activeSelf();
}

void WinBossItem::ChangeToAdsFace() {
    // The popup calls this on the remaining chests after each one taken, so from the second on
    // they are already turned and must not replay the animation.
    if (IsOnAdsFace()) return;
    Show(openObject, true);
    Show(freeObject, false);
    Play(animatorButtonOpenObject, "Free_Scale");
    StartCoroutine(CRButton());
}

void WinBossItem::OnClickOpen() {
    // A chest is taken once.
    if (isGetReward) return;
    MatchScreenKit::Sound(MenuSoundIndex::CLICK_REWARD);
    if (!IsOnAdsFace()) {
        Take();
        return;
    }
    engine::Ref<WinBossItem> self(this);
    // Take waits for the advert's callback. The flag is tested again there because the chest may
    // have been taken in the meantime.
    GameAds::ShowRewardAds(
        winBossPopup.get(), kAdvertPlacement,
        [self] {
            if (WinBossItem* p = self.get(); p && !p->isGetReward) p->Take();
        },
        nullptr);
}

void WinBossItem::Take() {
    // Set before the callback: ActionGetReward turns every chest without this flag to the advert
    // face, and would turn this one too.
    isGetReward = true;
    if (engine::Button* b = buttonOpen.get()) b->gameObject()->SetActive(false);
    // The popup writes rewardType and amountReward here, so this has to come before ShowReward
    // reads them.
    if (actionGetReward) actionGetReward(this);
    ShowReward();
}

void WinBossItem::ShowReward() {
    if (actionLockWinBossPopup) actionLockWinBossPopup(true);
    // Both rewards are hidden first, so a kind that is neither cash nor a booster, such as None,
    // shows no reward picture.
    Show(cashObject, false);
    Show(boosterObject, false);
    const auto kind = static_cast<RewardType>(rewardType);
    if (kind == RewardType::ZENIE) {
        Show(cashObject, true);
        if (engine::Text* t = amountCash.get()) t->text = std::to_string(amountReward);
        if (engine::Image* i = iconCash.get()) i->sprite = AssetLookup::Sprite(WinBossPopup::CashArt(amountReward));
        // Starts 40 below its place, and CRReveal slides it up to 0. The booster starts at 0 and
        // slides to 40, the same distance.
        if (engine::RectTransform* r = rectCashObject.get()) r->set_anchoredPosition({0.f, -40.f});
    } else if (WinBossPopup::IsBoosterReward(kind)) {
        Show(boosterObject, true);
        if (engine::Image* i = iconBooster.get()) i->sprite = AssetLookup::Sprite(WinBossPopup::BoosterArt(kind));
        if (engine::RectTransform* r = rectBoosterObject.get()) r->set_anchoredPosition({0.f, 0.f});
    }
    MatchScreenKit::Sound(MenuSoundIndex::REWARD_OPEN);
    Play(animatorReward, "Chest_Open");
    Play(animatorButtonOpenObject, "Free_Open");
    StartCoroutine(CRReveal());
}

engine::Routine WinBossItem::CRReveal() {
    co_await engine::WaitForSeconds(timeWaitShowReward);
    // The animator sits on rectContain, the parent of both objects, so hiding the closed chest
    // does not switch it off. With the default waits the swap comes 0.53 s after opening and the
    // tick at 1.26 s.
    Show(rewardObject, false);
    Show(rewardUnlockObject, true);
    Play(animatorReward, "Reward_Scale");
    co_await engine::WaitForSeconds(timeWaitShowTick);
    Show(tickObject, true);
    Play(animatorReward, "Tick_Scale");
    const auto kind = static_cast<RewardType>(rewardType);
    if (kind == RewardType::ZENIE) {
        if (engine::RectTransform* r = rectCashObject.get()) engine::DOAnchorPosY(r, 0.f, kRewardSlide).SetEase(engine::Ease::Linear);
    } else if (engine::RectTransform* r = rectBoosterObject.get()) {
        engine::DOAnchorPosY(r, 40.f, kRewardSlide).SetEase(engine::Ease::Linear);
    }
    if (actionLockWinBossPopup) actionLockWinBossPopup(false);
}

// A reference added to the class needs a line here too, so that a clone works on its own objects
// and not the template's.
void WinBossItem::OnCloned(const engine::CloneMap& map) {
    rectContain.Remap(map);
    rewardObject.Remap(map);
    buttonOpen.Remap(map);
    rewardUnlockObject.Remap(map);
    cashObject.Remap(map);
    rectCashObject.Remap(map);
    amountCash.Remap(map);
    iconCash.Remap(map);
    boosterObject.Remap(map);
    rectBoosterObject.Remap(map);
    iconBooster.Remap(map);
    openObject.Remap(map);
    freeObject.Remap(map);
    animatorButtonOpenObject.Remap(map);
    rectTransformButtonOpenObject.Remap(map);
    animatorReward.Remap(map);
    tickObject.Remap(map);
    winBossPopup.Remap(map);
}

WinBossItem* WinBossItem::CreateTemplate(const char* name, engine::GameObject* parent) {
    using T = MenuTemplate;
    engine::GameObject* root = T::Object(name, parent);
    auto* item = root->AddComponent<WinBossItem>();
    engine::GameObject* contain = T::Object("rectContain", root);
    item->rectContain = engine::RectTransform::Of(contain);
    engine::GameObject* chest = T::Object("rewardObject", contain, false);
    item->rewardObject = chest;
    // These names have to match the strings passed to Play in the methods above.
    item->animatorReward = T::Animator(contain, {{"Chest_Scale", 0.8f}, {"Chest_Idle", 1.f}, {"Chest_Open", 0.5f},
                                                 {"Reward_Scale", 0.3f}, {"Tick_Scale", 0.3f}});
    engine::GameObject* reward = T::Object("rewardUnlockObject", contain, false);
    item->rewardUnlockObject = reward;
    engine::GameObject* cash = T::Object("cashObject", reward, false);
    item->cashObject = cash;
    item->rectCashObject = engine::RectTransform::Of(cash);
    item->amountCash = T::Text("amountCash", cash);
    item->iconCash = T::Image("iconCash", cash);
    engine::GameObject* booster = T::Object("boosterObject", reward, false);
    item->boosterObject = booster;
    item->rectBoosterObject = engine::RectTransform::Of(booster);
    item->iconBooster = T::Image("iconBooster", booster);
    item->tickObject = T::Object("tickObject", contain, false);
    item->buttonOpen = T::Button("buttonOpen", contain, false);
    engine::GameObject* button = item->buttonOpen->gameObject();
    item->rectTransformButtonOpenObject = engine::RectTransform::Of(button);
    item->animatorButtonOpenObject = T::Animator(button, {{"Free_Scale", 0.3f}, {"ButtonScale", 1.f}, {"Free_Open", 0.3f}});
    item->openObject = T::Object("openObject", button, false);
    item->freeObject = T::Object("freeObject", button);
    return item;
}
