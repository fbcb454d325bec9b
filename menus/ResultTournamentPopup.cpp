/*
 * Shows how a tournament ended, pays out the reward and leads the player back to the menu. Init
 * picks the layout from its parameters: a loss is paid there and then, while a win stores the list
 * and starts the opening animation. ShowReward and BackToMainMenu both pay the win through
 * GrantRewardList, whose flag keeps the list from being granted twice in one opening. Leaving is a
 * chain of callbacks, from the optional fade to the ad and then to Leave, and each opening has to
 * reset the flags in Init before the buttons work again.
 */
#include "menus/ResultTournamentPopup.h"

#include "data/RewardData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayer.h"
#include "data/AssetLookup.h"
#include "foundation/CanvasManager.h"
#include "foundation/GameHelper.h"
#include "menus/EventAnimationForSoundUITournament.h"
#include "menus/MenuUi.h"
#include "menus/RewardTournamentItem.h"
#include "menus/TournamentAnimations.h"
#include "services/GameAds.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::GetParam;
using KivFramework::UI::InitParams;

using menu_ui::PlayMenuSound;
using menu_ui::SetShown;


void ResultTournamentPopup::Awake() {
    engine::Ref<ResultTournamentPopup> self(this);
    // Takes a member function pointer so that the three buttons share one guarded listener. Both
    // claim buttons lead to BackToMainMenu, which works for either result.
    auto bind = [this, self](engine::Button* button, void (ResultTournamentPopup::*action)()) {
        if (button)
            button->onClick.AddListener(this, [self, action] {
                if (ResultTournamentPopup* p = self.get()) (p->*action)();
            });
    };
    bind(buttonShowReward.get(), &ResultTournamentPopup::ShowReward);
    bind(buttonClaimReward.get(), &ResultTournamentPopup::BackToMainMenu);
    bind(buttonClaimLose.get(), &ResultTournamentPopup::BackToMainMenu);
}

void ResultTournamentPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // Removes the cells an earlier opening left behind, since ShowReward only adds new ones.
    if (engine::Transform* parent = parentRewardItem.get()) GameHelper::DeleteAllChilds(parent);
    // Stays off for the loss layout; CRShowWin enables it for a win.
    if (engine::Animator* animator = animatorPopup.get()) animator->set_enabled(false);
    location = std::string(kIdentifier);
    reason = kReason;
    isLeaving = false;
    hasGrantRewardList = false;
    const auto* list = GetParam<std::vector<RewardDataSkin>>(initParams, 0);
    // The presence of the list decides, not its content: an empty list still counts as a win, with
    // nothing to grant.
    isWin = list != nullptr;
    if (engine::Button* chest = buttonShowReward.get()) chest->interactable = true;
    if (!isWin) {
        mRewardList.clear();
        const RewardData consolation(RewardType::CASHBOOST, 1);
        if (RewardTournamentItem* cell = rewardItemLose.get()) cell->UpdateUI(consolation, {});
        // Granted on opening, not on the claim press. The claim button still calls
        // GrantRewardList, but that returns early when isWin is false, so the consolation is paid
        // once per opening.
        if (GameData* data = GameData::I()) data->ClaimReward(consolation, -1, reason, location);
        PlayMenuSound(MenuSoundIndex::LOSE_TOURNAMENT);
    } else {
        // Copied, because the rewards are needed again at the chest press or on leaving, when the
        // caller's list may no longer exist.
        mRewardList = *list;
        const SpriteHandle* avatar = GetParam<SpriteHandle>(initParams, 1);
        sptiteIconCharacter = avatar ? *avatar : SpriteHandle();
        if (engine::Image* icon = iconCharacterWin.get()) icon->sprite = AssetLookup::Sprite(sptiteIconCharacter);
        StartCoroutine(CRShowWin());
    }
    SetShown(winObject, isWin);
    SetShown(loseObject, !isWin);
}

// Plays the opening state, then 0.35 seconds later the state that brings in the reward and the
// cup. The callback that hides the reward object in the tournament menu runs only after that
// second state has been started.
engine::Routine ResultTournamentPopup::CRShowWin() {
    if (engine::Animator* animator = animatorPopup.get()) {
        animator->set_enabled(true);
        animator->Play("ResultTournamentPopup_Init", true);
    }
    co_await engine::WaitForSeconds(0.35f);
    // Read from the Ref again because the animator may have gone during the wait.
    if (engine::Animator* animator = animatorPopup.get()) animator->Play("Tournament_WinRewardAndShowCup", true);
    if (HideRewardObjectInTournamentMenu) HideRewardObjectInTournamentMenu();
}

void ResultTournamentPopup::SetActionHideRewardObject(std::function<void()> action) {
    // An empty function doesn't take the slot, so a later call can still fill it.
    if (!HideRewardObjectInTournamentMenu) HideRewardObjectInTournamentMenu = std::move(action);
}

// Reached from the chest and from the claim button, in either order; the first call for a win pays
// and later ones return. The flag is set even when GameData is missing.
void ResultTournamentPopup::GrantRewardList() {
    if (hasGrantRewardList || !isWin) return;
    hasGrantRewardList = true;
    GameData* data = GameData::I();
    for (const RewardDataSkin& reward : mRewardList) {
        // ShowReward skips the same entries, so an entry without reward data gets neither a cell
        // nor a grant.
        if (!reward.rewardData) continue;
        const bool isHero = reward.rewardData->type == RewardType::CHARACTER;
        if (data) data->ClaimReward(*reward.rewardData, isHero ? 0 : -1, reason, location);
    }
}

void ResultTournamentPopup::ShowReward() {
    // The chest opens once per opening; a second press would grant the list again.
    if (hasGrantRewardList || !isWin) return;
    PlayMenuSound(MenuSoundIndex::CLICK);
    if (engine::Button* chest = buttonShowReward.get()) chest->interactable = false;
    // Only builds the cells; the granting is a separate loop in GrantRewardList. A missing
    // template or parent therefore costs the player the display but not the rewards.
    for (const RewardDataSkin& reward : mRewardList) {
        if (!reward.rewardData) continue;
        RewardTournamentItem* tmpl = RewardItemTemplate.get();
        engine::Transform* parent = parentRewardItem.get();
        if (!tmpl || !parent) continue;
        engine::GameObject* copy = engine::Instantiate(tmpl->gameObject(), parent->gameObject());
        // The template is kept inactive, so its copy has to be switched on.
        copy->SetActive(true);
        SpriteHandle avatar;
        // Only characters have an avatar; other rewards pass an empty handle.
        if (reward.rewardData->type == RewardType::CHARACTER) avatar = GlobalInfo::GetAvatarSkin(reward.nameSkin);
        if (auto* cell = copy->GetComponent<RewardTournamentItem>()) cell->UpdateUI(*reward.rewardData, avatar);
    }
    // Sets the flag tested at the top, so it must come after that test and not before it.
    GrantRewardList();
    if (engine::Animator* animator = animatorPopup.get()) animator->Play("Tournament_WinReward_OpenHideChest", true);
}

void ResultTournamentPopup::BackToMainMenu() {
    // The fade and the ad take time, and a second press in between would start another ad and
    // another Leave.
    if (isLeaving) return;
    isLeaving = true;
    PlayMenuSound(MenuSoundIndex::CLICK);
    // A claim before the chest was opened still gets the champion's rewards.
    GrantRewardList();
    // Both flags are static and outlive the popup, so they are cleared at the press, before the
    // fade and the ad, and don't depend on Leave being reached.
    GameManager::isPlayTournament = false;
    GameManager::isInitTournament = false;
    engine::Ref<ResultTournamentPopup> self(this);
    // Runs after the fade, or directly when there is none. The inner callback checks the Ref
    // again, because the popup may go away while the ad is showing.
    auto leave = [self] {
        GameAds::ShowAdsInterNotFollowRule(
            [self] {
                if (ResultTournamentPopup* p = self.get()) p->Leave();
            },
            std::string(kIdentifier));
    };
    GlobalInfo* info = GlobalInfo::I();
    if (!info || !info->valueAnimPopup) {
        leave();
        return;
    }
    info->AnimFadePopup(holder.get(), false, leave);
}

void ResultTournamentPopup::Leave() {
    // The popup is taken down first; the scene change that follows is a static call and needs
    // nothing from this object.
    Pop();
    GlobalInfo::ChangeScence(GlobalInfo::UIChooseFighterMenu);
}

// Only references set on the template are remapped. The state of an opening is left alone, since
// Init sets it.
void ResultTournamentPopup::OnCloned(const engine::CloneMap& map) {
    holder.Remap(map);
    animatorPopup.Remap(map);
    iconCharacterWin.Remap(map);
    winObject.Remap(map);
    canvasGroupChestObject.Remap(map);
    chestObject.Remap(map);
    buttonShowReward.Remap(map);
    canvasGroupRewardObject.Remap(map);
    rewardObject.Remap(map);
    RewardItemTemplate.Remap(map);
    parentRewardItem.Remap(map);
    buttonClaimReward.Remap(map);
    loseObject.Remap(map);
    buttonClaimLose.Remap(map);
    rewardItemLose.Remap(map);
}

// Builds both layouts under one holder so that a single fade covers either. The caller owns the
// returned root, and the popup reaches the objects below it through its references.
std::unique_ptr<engine::GameObject> ResultTournamentPopup::CreatePrefab() {
    auto root = engine::ui::CreateDetachedObject("ResultTournamentPopup");
    engine::RectTransform::Of(root.get())->StretchToParent();
    auto* popup = root->AddComponent<ResultTournamentPopup>();
    popup->_UILayer = eUILayer::Popup;
    auto* animator = root->AddComponent<engine::Animator>();
    animator->controller = TournamentAnimations::Controller();
    animator->set_enabled(false);
    popup->animatorPopup = animator;
    root->AddComponent<EventAnimationForSoundUITournament>();

    engine::GameObject* holderObject = engine::ui::CreateObject("Holder", root.get());
    engine::RectTransform::Of(holderObject)->StretchToParent();
    popup->holder = holderObject->AddComponent<engine::CanvasGroup>();
    holderObject->AddComponent<engine::Image>()->color = engine::Color(0.f, 0.f, 0.f, 0.8f);

    // Gives the three buttons one size; only name, parent and position differ.
    auto button = [](const char* name, engine::GameObject* parent, engine::Vector2 at) {
        engine::GameObject* go = engine::ui::CreateObject(name, parent);
        auto* rect = engine::RectTransform::Of(go);
        rect->set_sizeDelta(engine::Vector2(320.f, 120.f));
        rect->set_anchoredPosition(at);
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    };
    // Win layout: the cup with the champion's avatar, the chest, the reward row, the claim button.
    engine::GameObject* win = engine::ui::CreateObject("Win", holderObject);
    popup->winObject = win;
    popup->iconCharacterWin = engine::ui::CreateObject("IconCharacterWin", win)->AddComponent<engine::Image>();
    // The avatar is decoration and must not catch presses meant for the buttons.
    popup->iconCharacterWin->raycastTarget = false;
    engine::GameObject* chest = engine::ui::CreateObject("Chest", win);
    popup->chestObject = chest;
    popup->canvasGroupChestObject = chest->AddComponent<engine::CanvasGroup>();
    popup->buttonShowReward = button("ButtonShowReward", chest, engine::Vector2(0.f, -40.f));
    engine::GameObject* rewards = engine::ui::CreateObject("Reward", win);
    popup->rewardObject = rewards;
    popup->canvasGroupRewardObject = rewards->AddComponent<engine::CanvasGroup>();
    engine::GameObject* row = engine::ui::CreateObject("RewardItems", rewards);
    popup->parentRewardItem = row->transform();
    RewardTournamentItem* cellTemplate = RewardTournamentItem::Create(rewards, "RewardItemTemplate");
    // Sits beside the reward row, not in it: Init deletes the children of the row, and a template
    // placed there would be lost at the first opening.
    cellTemplate->gameObject()->SetActive(false);
    popup->RewardItemTemplate = cellTemplate;
    popup->buttonClaimReward = button("ButtonClaimReward", win, engine::Vector2(0.f, -380.f));
    // Loss layout: the consolation cell and its claim button.
    engine::GameObject* lose = engine::ui::CreateObject("Lose", holderObject);
    popup->loseObject = lose;
    popup->rewardItemLose = RewardTournamentItem::Create(lose, "RewardItemLose");
    popup->buttonClaimLose = button("ButtonClaimLose", lose, engine::Vector2(0.f, -380.f));
    // Hidden until Init shows the layout that matches the result.
    lose->SetActive(false);
    return root;
}

void ResultTournamentPopup::RegisterPrefab() {
    CanvasManager::RegisterTemplate(kIdentifier, &ResultTournamentPopup::CreatePrefab);
}
