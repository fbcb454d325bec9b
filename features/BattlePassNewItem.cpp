/*
 * Drives one battle pass node: fills both reward sides from a record, shows progress, locks and
 * claimed looks, and turns clicks into claims. InitItem comes first, since it sets the costs,
 * rewards and claimed flags that the other updates read; SetUnlockNode then derives canClaimFree
 * and canClaimVip. A claim moves a side from claimable to pending through HandOver, and
 * CommitClaim turns pending into the saved flag. The lock objects are more than decoration: the
 * click handlers read their visibility to tell whether the node is still out of reach.
 */
#include "features/BattlePassNewItem.h"

#include "data/ConfigBattlePassNew.h"
#include "data/ConfigDataManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/EventRewardPopup.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "foundation/InforTerm.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

#include <algorithm>

using KivFramework::UI::CanvasManager;

namespace {
bool IsBox(RewardType t) { return t == RewardType::SILVERBOX || t == RewardType::GOLDBOX; }
// FillVip subtracts HPBOOST from these types to index the booster names, so HPBOOST takes entry 0
// and the enum order must match that list.
bool IsBooster(RewardType t) {
    return t == RewardType::HPBOOST || t == RewardType::DMGBOOST || t == RewardType::CASHBOOST;
}
}  // namespace

void BattlePassNewItem::OnCloned(const engine::CloneMap& map) {
    // Points the references at the clone's own children instead of the template's. A Ref field
    // added to the class has to be added here too, or a clone would go on changing the template's
    // object.
    LiveUi::Remap(map, rectProgress, progressNodeObject, indexNode, vipObject, rectVipObject, rewardVipObject,
                  cashRewardSingleObject, boosterRewardSingleObject, iconCashRewardSingle, iconBoosterRewardSingle,
                  amountCashRewardSingle, amountBoosterRewardSingle, localizeNameBooster, lockRewardInVipObject,
                  rewardCharacterVipObject, iconCharacterVip, nameCharacterVip, lockCharacterInVipObject, glowVipObject,
                  buttonVip, backgroundNormalRewardVip, backgroundNormalCharacterVip, backgroundClaimRewardVip,
                  backgroundClaimCharacterVip, checkVipObject, glowRewardVip, glowCharacterVip, effectVip,
                  iconLockRewardObject, iconLockCharacterObject, freeObject, rectFreeObject, cashRewardFreeObject,
                  boosterRewardFreeObject, iconCashRewardFree, iconBoosterRewardFree, amountCashRewardFree,
                  amountBoosterRewardFree, characterRewardFreeObject, iconCharacterRewardFree,
                  nameCharacterRewardFreeObject, glowFreeObject, buttonFree, backgroundNormalFree, backgroundClaimFree,
                  checkFreeObject, glowRewardFreeObject, effectFree, lockFreeObject);
}

void BattlePassNewItem::Awake() {
    engine::Ref<BattlePassNewItem> self(this);
    // A copied UIEvent starts without listeners, so each node subscribes to its own buttons here.
    if (buttonFree) buttonFree->onClick.AddListener(this, [self] { if (self) self->ClickButtonFree(); });
    if (buttonVip) buttonVip->onClick.AddListener(this, [self] { if (self) self->ClickButtonVip(); });
}

void BattlePassNewItem::FillVip() {
    const RewardType t = rewardDataVip.type;
    LiveUi::Show(vipObject.get(), t != RewardType::None);
    // Serves every reward other than a character or None; a box therefore shows this parent with
    // both its cash and its booster child hidden.
    LiveUi::Show(rewardVipObject.get(), t != RewardType::CHARACTER && t != RewardType::None);
    LiveUi::Show(rewardCharacterVipObject.get(), t == RewardType::CHARACTER);
    LiveUi::Show(cashRewardSingleObject.get(), t == RewardType::ZENIE);
    LiveUi::Show(boosterRewardSingleObject.get(), IsBooster(t));
    if (t == RewardType::ZENIE) LiveUi::SetText(amountCashRewardSingle.get(), std::to_string(rewardDataVip.amount));
    if (IsBooster(t)) {
        LiveUi::SetText(amountBoosterRewardSingle.get(), std::to_string(rewardDataVip.amount));
        const size_t i = static_cast<size_t>(static_cast<int>(t) - static_cast<int>(RewardType::HPBOOST));
        if (localizeNameBooster) localizeNameBooster->SetTerm(InforTerm::listTextEventBoosterItem[i]);
    }
    // For a character, amount is the fighter's id and not a quantity.
    if (t == RewardType::CHARACTER) LiveUi::SetText(nameCharacterVip.get(), GlobalInfo::GetNameFighter(rewardDataVip.amount));
}

void BattlePassNewItem::FillFree() {
    const RewardType t = rewardDataFree.type;
    // Narrower than the VIP side: a reward outside these types, such as a box, hides the whole
    // free side, including its button.
    LiveUi::Show(freeObject.get(), t == RewardType::ZENIE || IsBooster(t) || t == RewardType::CHARACTER);
    LiveUi::Show(cashRewardFreeObject.get(), t == RewardType::ZENIE);
    LiveUi::Show(boosterRewardFreeObject.get(), IsBooster(t));
    LiveUi::Show(characterRewardFreeObject.get(), t == RewardType::CHARACTER);
    if (t == RewardType::ZENIE) LiveUi::SetText(amountCashRewardFree.get(), std::to_string(rewardDataFree.amount));
    if (IsBooster(t)) LiveUi::SetText(amountBoosterRewardFree.get(), std::to_string(rewardDataFree.amount));
    if (t == RewardType::CHARACTER)
        LiveUi::SetText(nameCharacterRewardFreeObject.get(), GlobalInfo::GetNameFighter(rewardDataFree.amount));
}

void BattlePassNewItem::InitItem(const BattlePassNewInfor& record, int cumulativeCost) {
    battlePassNewInfor = record;
    indexReward = record.id;
    numberTokenUnlock = record.numberToken;
    totalNumberTokenUnlock = cumulativeCost;
    // Sampled before UpdateProgress below writes the filled width into the same rect; taken
    // afterwards, it would give the partial width as the maximum.
    widthMaxProgress = rectProgress ? rectProgress->sizeDelta().x : 0.f;
    // Ids count from zero and the label from one, so id 0 reads 1.
    LiveUi::SetText(indexNode.get(), std::to_string(record.id + 1));
    rewardDataFree = RewardData(record.rewardTypeFree, record.amountRewardFree);
    rewardDataVip = RewardData(record.rewardTypeVip, record.amountRewardVip);
    FillVip();
    FillFree();
    const GameData* data = GameData::I();
    // The calls from here on read the costs, indexReward and reward types set above, so they stay
    // last. Without GameData the node is drawn with 0 tokens.
    UpdateProgress(data ? data->GetEventCurrency() : 0, false);
    UpdateBackgroundFree();
    UpdateBackgroundVip();
    UpdateLockVip();
}

void BattlePassNewItem::UpdateProgress(int tokens, bool animate) {
    (void)animate;
    if (tokens >= totalNumberTokenUnlock) {
        progressWidth = widthMaxProgress;
        LiveUi::Show(progressNodeObject.get(), true);
    } else {
        // Token count at which this node's own segment begins, as the cumulative total includes
        // its own cost. With a total of 100, a cost of 30 and a width of 90, the segment starts at
        // 70, so 85 tokens fill (85 - 70) / 30 * 90 = 45.
        const int before = totalNumberTokenUnlock - numberTokenUnlock;
        // The max keeps the width at 0 while tokens are below the segment, such as 60 in that
        // example, and the test on the cost prevents a division by zero.
        progressWidth = hasShowProgressNode && numberTokenUnlock > 0
                            ? static_cast<float>(std::max(0, tokens - before)) / static_cast<float>(numberTokenUnlock) *
                                  widthMaxProgress
                            : 0.f;
        LiveUi::Show(progressNodeObject.get(), false);
    }
    if (rectProgress) rectProgress->set_sizeDelta({progressWidth, rectProgress->sizeDelta().y});
}

// Puts kCashForOwnedHero of cash in place of a character and redraws that side. battlePassNewInfor
// keeps the character's image index, but Record looks up a skin only for a character, so a
// replaced side carries none.
void BattlePassNewItem::ChangeRewardWithRewardCharacterHasUnlock(bool vip) {
    RewardData& side = vip ? rewardDataVip : rewardDataFree;
    side = RewardData(RewardType::ZENIE, kCashForOwnedHero);
    if (vip) {
        FillVip();
        UpdateBackgroundVip();
        UpdateLockVip();
    } else {
        FillFree();
        UpdateBackgroundFree();
    }
}

// Swaps a character the player already owns for cash, free side first. The fighter's id is also
// stored through GameData, so that a side already claimed as cash can be recognised later and
// drawn as cash again instead of as the character.
void BattlePassNewItem::UpdateCharacterReward() {
    GameData* data = GameData::I();
    if (!data) return;
    auto examine = [this, data](bool vip) {
        bool& examined = vip ? hasChangeRewardVip : hasChangeRewardFree;
        const RewardData& side = vip ? rewardDataVip : rewardDataFree;
        if (examined || side.type != RewardType::CHARACTER) return;
        const bool claimed = vip ? data->IsClaimRewardVipBattlePassNew(indexReward)
                                 : data->IsClaimRewardFreeBattlePassNew(indexReward);
        const int fighter = side.amount;
        if (!claimed) {
            // Marked even if the fighter is not owned yet: an unclaimed side is judged once per
            // node object, so an unlock that comes afterwards, including one from this very
            // reward, does not turn it into cash.
            examined = true;
            if (data->IsUnlockedFighter(fighter)) {
                data->SetListIndexCharacterChangeReward(fighter);
                ChangeRewardWithRewardCharacterHasUnlock(vip);
            }
        } else if (data->IsIndexCharacterHasChangeReward(fighter)) {
            // A claimed side changes only if its fighter is on the stored list; if not, it stays
            // unexamined and is tested again on the next call.
            examined = true;
            ChangeRewardWithRewardCharacterHasUnlock(vip);
        }
    };
    examine(false);
    examine(true);
}

void BattlePassNewItem::UpdateBackgroundFree() {
    const GameData* data = GameData::I();
    // A pending side counts as claimed, so it looks taken from the hand-over on, although GameData
    // holds no claimed flag for it yet.
    hasClaimFree = pendingFree || (data && data->IsClaimRewardFreeBattlePassNew(indexReward));
    LiveUi::Show(backgroundClaimFree.get(), hasClaimFree);
    LiveUi::Show(checkFreeObject.get(), hasClaimFree);
    LiveUi::Show(backgroundNormalFree.get(), !hasClaimFree);
    LiveUi::Show(amountCashRewardFree.get(), !hasClaimFree);
    LiveUi::Show(amountBoosterRewardFree.get(), !hasClaimFree);
    if (buttonFree) buttonFree->interactable = !hasClaimFree;
}

void BattlePassNewItem::UpdateBackgroundVip() {
    const GameData* data = GameData::I();
    hasClaimVip = pendingVip || (data && data->IsClaimRewardVipBattlePassNew(indexReward));
    const bool character = rewardDataVip.type == RewardType::CHARACTER;
    LiveUi::Show(character ? backgroundClaimCharacterVip.get() : backgroundClaimRewardVip.get(), hasClaimVip);
    LiveUi::Show(character ? backgroundNormalCharacterVip.get() : backgroundNormalRewardVip.get(), !hasClaimVip);
    LiveUi::Show(amountCashRewardSingle.get(), !hasClaimVip);
    LiveUi::Show(amountBoosterRewardSingle.get(), !hasClaimVip);
    LiveUi::Show(nameCharacterVip.get(), !hasClaimVip);
    LiveUi::Show(checkVipObject.get(), hasClaimVip);
    if (buttonVip) buttonVip->interactable = !hasClaimVip;
}

// These icons depend on VIP ownership and the reward type, whereas the lock objects in
// SetUnlockNode depend on tokens. The button stays pressable because a press without VIP can lead
// to the purchase popup.
void BattlePassNewItem::UpdateLockVip() {
    const GameData* data = GameData::I();
    const bool owned = data && data->HasUseVipBattlePassNew();
    const bool character = rewardDataVip.type == RewardType::CHARACTER;
    LiveUi::Show(iconLockCharacterObject.get(), character && !owned);
    LiveUi::Show(iconLockRewardObject.get(), !character && !owned);
    if (buttonVip) buttonVip->interactable = true;
}

// Sets glows, locks, buttons and the canClaim flags for a token count. It uses hasClaimFree and
// hasClaimVip as the background updates left them, so after a change to the claimed state those
// must run first.
void BattlePassNewItem::SetUnlockNode(int tokens) {
    const GameData* data = GameData::I();
    const bool owned = data && data->HasUseVipBattlePassNew();
    if (IsReached(tokens)) {
        LiveUi::Show(glowVipObject.get(), !hasClaimVip);
        if (buttonVip) buttonVip->interactable = !hasClaimVip;
        // A reward of None never becomes claimable here, so neither a click nor GetDataReward
        // hands out an empty record.
        canClaimVip = rewardDataVip.type != RewardType::None && owned && !hasClaimVip;
        const bool vipGlow = owned && !hasClaimVip;
        LiveUi::Show(glowCharacterVip.get(), vipGlow);
        LiveUi::Show(glowRewardVip.get(), vipGlow);
        LiveUi::Show(effectVip.get(), vipGlow);
        LiveUi::Show(lockCharacterInVipObject.get(), false);
        LiveUi::Show(lockRewardInVipObject.get(), false);
        LiveUi::Show(glowFreeObject.get(), !hasClaimFree);
        LiveUi::Show(glowRewardFreeObject.get(), !hasClaimFree);
        LiveUi::Show(effectFree.get(), !hasClaimFree);
        if (buttonFree) buttonFree->interactable = !hasClaimFree;
        canClaimFree = rewardDataFree.type != RewardType::None && !hasClaimFree;
        LiveUi::Show(lockFreeObject.get(), false);
        return;
    }
    for (auto* o : {glowVipObject.get(), glowCharacterVip.get(), glowRewardVip.get(), effectVip.get(), glowFreeObject.get(),
                    glowRewardFreeObject.get(), effectFree.get()})
        LiveUi::Show(o, false);
    // Left pressable out of reach, because the click handlers answer with a notification while a
    // lock is shown.
    if (buttonVip) buttonVip->interactable = true;
    if (buttonFree) buttonFree->interactable = true;
    canClaimVip = canClaimFree = false;
    // Picks the lock that matches the view FillVip left on; with a None reward both views are off,
    // so no VIP lock appears.
    const bool characterView = LiveUi::Shown(rewardCharacterVipObject.get());
    LiveUi::Show(lockCharacterInVipObject.get(), characterView);
    LiveUi::Show(lockRewardInVipObject.get(), !characterView && LiveUi::Shown(rewardVipObject.get()));
    LiveUi::Show(lockFreeObject.get(), true);
}

// Packs one side for the reward popup. The skin stays empty unless the reward is a character, the
// config table is present and it has an entry for that side's image index.
DataForSetRewardInEventRewardPopup BattlePassNewItem::Record(bool vip) const {
    const RewardData& reward = vip ? rewardDataVip : rewardDataFree;
    std::string skin;
    if (reward.type == RewardType::CHARACTER)
        if (const ConfigBattlePassNew* table = ConfigDataManager::configBattlePassNew)
            if (const auto* image = table->GetDataCharacter(vip ? battlePassNewInfor.indexImageCharacterVip
                                                                : battlePassNewInfor.indexImageCharacterFree))
                skin = image->nameSkin;
    return DataForSetRewardInEventRewardPopup(indexReward, reward, skin, EventGroupType::Candy);
}

void BattlePassNewItem::ClickButtonFree() {
    if (LiveUi::Shown(lockFreeObject.get())) {
        GlobalInfo::actionShowNotificationFree.Invoke(freeObject ? freeObject->transform() : nullptr,
                                                      InforTerm::notificationClimTier, engine::Vector3(0.f, 0.f, 0.f));
        return;
    }
    if (canClaimFree) ClaimRewardFree();
}

// Tries three outcomes in order: a node out of reach gives a notification, worded by whether VIP
// is owned; a reached node is claimed if VIP is owned; otherwise the purchase popup opens. Testing
// the locks first keeps an unreached node from opening that popup.
void BattlePassNewItem::ClickButtonVip() {
    const GameData* data = GameData::I();
    const bool owned = data && data->HasUseVipBattlePassNew();
    const bool locked = LiveUi::Shown(lockCharacterInVipObject.get()) || LiveUi::Shown(lockRewardInVipObject.get());
    if (locked) {
        GlobalInfo::actionShowNotificationVip.Invoke(vipObject ? vipObject->transform() : nullptr,
                                                     owned ? InforTerm::notificationClimTier
                                                           : std::string("NotificationPurchaseVipAndClimbTier"),
                                                     engine::Vector3(0.f, 0.f, 0.f));
        return;
    }
    if (owned) {
        if (canClaimVip) ClaimRewardVip();
        return;
    }
    CanvasManager::Push(GlobalInfo::UIBattlePassUnlockVipPopup);
}

// Clearing canClaim stops a second click or a later GetDataReward from taking the side again,
// while pending makes the background update draw it as claimed. GameData is not touched until
// CommitClaim.
void BattlePassNewItem::HandOver(bool vip) {
    if (vip) pendingVip = true;
    else pendingFree = true;
    if (vip) canClaimVip = false;
    else canClaimFree = false;
}

// Saves the flag, drops pending, then redraws. The redraw comes last because it works out the
// claimed state from both.
void BattlePassNewItem::CommitClaim(bool vip) {
    GameData* data = GameData::I();
    if (data) {
        if (vip) data->SetClaimRewardVipBattlePassNew(indexReward);
        else data->SetClaimRewardFreeBattlePassNew(indexReward);
    }
    if (vip) pendingVip = false;
    else pendingFree = false;
    if (vip) UpdateBackgroundVip();
    else UpdateBackgroundFree();
}

void BattlePassNewItem::ClaimRewardFree() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    GlobalInfo::updateShowButtonClaimAllInBattlePass.Invoke();
    const DataForSetRewardInEventRewardPopup record = Record(false);
    auto* popup = dynamic_cast<EventRewardPopup*>(
        IsBox(record.rewardData.type) ? CanvasManager::Push(GlobalInfo::UIEventRewardPopup, {record, 1.f})
                                      : CanvasManager::Push(GlobalInfo::UIEventRewardPopup, {record}));
    // Returning here leaves the side claimable, since HandOver has not run yet.
    if (!popup) return;
    popup->SetReason("battle pass");
    engine::Ref<BattlePassNewItem> self(this);
    popup->SetActionWhenGrant([self] { if (self) self->CommitClaim(false); });
    HandOver(false);
    // Must follow HandOver, whose pending flag makes this draw the claimed look. It does not touch
    // the glows, so they are switched off separately.
    UpdateBackgroundFree();
    LiveUi::Show(glowFreeObject.get(), false);
    LiveUi::Show(glowRewardFreeObject.get(), false);
    LiveUi::Show(effectFree.get(), false);
}

// Follows the same steps as ClaimRewardFree for the VIP side. It does not repeat the ownership and
// canClaimVip tests, which ClickButtonVip makes before calling it.
void BattlePassNewItem::ClaimRewardVip() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    GlobalInfo::updateShowButtonClaimAllInBattlePass.Invoke();
    const DataForSetRewardInEventRewardPopup record = Record(true);
    auto* popup = dynamic_cast<EventRewardPopup*>(
        IsBox(record.rewardData.type) ? CanvasManager::Push(GlobalInfo::UIEventRewardPopup, {record, 1.f})
                                      : CanvasManager::Push(GlobalInfo::UIEventRewardPopup, {record}));
    if (!popup) return;
    popup->SetReason("battle pass");
    engine::Ref<BattlePassNewItem> self(this);
    popup->SetActionWhenGrant([self] { if (self) self->CommitClaim(true); });
    HandOver(true);
    UpdateBackgroundVip();
    LiveUi::Show(glowCharacterVip.get(), false);
    LiveUi::Show(glowRewardVip.get(), false);
    LiveUi::Show(effectVip.get(), false);
}

// Collects rewards for a joint claim without opening a popup. Whoever takes the records has to
// call CommitClaim for each side once it is granted, since HandOver leaves it pending. A second
// call before then does not return the same side again.
std::vector<DataForSetRewardInEventRewardPopup> BattlePassNewItem::GetDataReward() {
    std::vector<DataForSetRewardInEventRewardPopup> records;
    if (canClaimFree) {
        records.push_back(Record(false));
        HandOver(false);
        UpdateBackgroundFree();
    }
    if (canClaimVip) {
        records.push_back(Record(true));
        HandOver(true);
        UpdateBackgroundVip();
    }
    return records;
}

// Builds the object tree in code and wires the references to it. The nesting matters: the cash and
// booster views sit under rewardVipObject, so hiding it hides both, while backgrounds, locks and
// glows hang directly from their side and are switched independently.
BattlePassNewItem* BattlePassNewItem::MakeTemplate(engine::GameObject* parent) {
    engine::GameObject* go = LiveUi::MakeObject(parent, "NodeTemplate", {}, {90.f, 200.f});
    auto* n = go->AddComponent<BattlePassNewItem>();
    // The width of 90 given here is what InitItem reads as widthMaxProgress.
    n->rectProgress = engine::RectTransform::Of(LiveUi::MakeObject(go, "rectProgress", {0.f, 0.f}, {90.f, 8.f}));
    n->progressNodeObject = LiveUi::MakeObject(go, "progressNodeObject");
    n->indexNode = LiveUi::MakeText(go, "indexNode", {0.f, 0.f});
    auto obj = [](engine::GameObject* p, const char* name) { return LiveUi::MakeObject(p, name); };
    // VIP on the lower half, free on the upper half: both buttons stay pressable.
    engine::GameObject* vip = LiveUi::MakeObject(go, "vipObject", {0.f, -50.f}, {90.f, 90.f});
    n->vipObject = vip;
    n->rectVipObject = engine::RectTransform::Of(vip);
    n->rewardVipObject = obj(vip, "rewardVipObject");
    n->cashRewardSingleObject = obj(n->rewardVipObject.get(), "cashRewardSingleObject");
    n->iconCashRewardSingle = LiveUi::MakeIcon(n->cashRewardSingleObject.get(), "iconCashRewardSingle");
    n->amountCashRewardSingle = LiveUi::MakeText(n->cashRewardSingleObject.get(), "amountCashRewardSingle");
    n->boosterRewardSingleObject = obj(n->rewardVipObject.get(), "boosterRewardSingleObject");
    n->iconBoosterRewardSingle = LiveUi::MakeIcon(n->boosterRewardSingleObject.get(), "iconBoosterRewardSingle");
    n->amountBoosterRewardSingle = LiveUi::MakeText(n->boosterRewardSingleObject.get(), "amountBoosterRewardSingle");
    n->localizeNameBooster = LiveUi::MakeLabel(n->boosterRewardSingleObject.get(), "localizeNameBooster");
    n->lockRewardInVipObject = obj(vip, "lockRewardInVipObject");
    n->rewardCharacterVipObject = obj(vip, "rewardCharacterVipObject");
    n->iconCharacterVip = LiveUi::MakeIcon(n->rewardCharacterVipObject.get(), "iconCharacterVip");
    n->nameCharacterVip = LiveUi::MakeText(n->rewardCharacterVipObject.get(), "nameCharacterVip");
    n->lockCharacterInVipObject = obj(vip, "lockCharacterInVipObject");
    n->glowVipObject = obj(vip, "glowVipObject");
    n->backgroundNormalRewardVip = obj(vip, "backgroundNormalRewardVip");
    n->backgroundNormalCharacterVip = obj(vip, "backgroundNormalCharacterVip");
    n->backgroundClaimRewardVip = obj(vip, "backgroundClaimRewardVip");
    n->backgroundClaimCharacterVip = obj(vip, "backgroundClaimCharacterVip");
    n->checkVipObject = obj(vip, "checkVipObject");
    n->glowRewardVip = obj(vip, "glowRewardVip");
    n->glowCharacterVip = obj(vip, "glowCharacterVip");
    n->effectVip = obj(vip, "effectVip");
    n->iconLockRewardObject = obj(vip, "iconLockRewardObject");
    n->iconLockCharacterObject = obj(vip, "iconLockCharacterObject");
    n->buttonVip = LiveUi::MakeButton(vip, "buttonVip", {}, {80.f, 80.f});
    // The two sides are centred 100 apart and are 90 high, which leaves a gap of 10 between them,
    // or 20 between their 80-high buttons.
    engine::GameObject* free = LiveUi::MakeObject(go, "freeObject", {0.f, 50.f}, {90.f, 90.f});
    n->freeObject = free;
    n->rectFreeObject = engine::RectTransform::Of(free);
    n->cashRewardFreeObject = obj(free, "cashRewardFreeObject");
    n->iconCashRewardFree = LiveUi::MakeIcon(n->cashRewardFreeObject.get(), "iconCashRewardFree");
    n->amountCashRewardFree = LiveUi::MakeText(n->cashRewardFreeObject.get(), "amountCashRewardFree");
    n->boosterRewardFreeObject = obj(free, "boosterRewardFreeObject");
    n->iconBoosterRewardFree = LiveUi::MakeIcon(n->boosterRewardFreeObject.get(), "iconBoosterRewardFree");
    n->amountBoosterRewardFree = LiveUi::MakeText(n->boosterRewardFreeObject.get(), "amountBoosterRewardFree");
    n->characterRewardFreeObject = obj(free, "characterRewardFreeObject");
    n->iconCharacterRewardFree = LiveUi::MakeIcon(n->characterRewardFreeObject.get(), "iconCharacterRewardFree");
    n->nameCharacterRewardFreeObject = LiveUi::MakeText(n->characterRewardFreeObject.get(), "nameCharacterRewardFreeObject");
    n->glowFreeObject = obj(free, "glowFreeObject");
    n->backgroundNormalFree = obj(free, "backgroundNormalFree");
    n->backgroundClaimFree = obj(free, "backgroundClaimFree");
    n->checkFreeObject = obj(free, "checkFreeObject");
    n->glowRewardFreeObject = obj(free, "glowRewardFreeObject");
    n->effectFree = obj(free, "effectFree");
    n->lockFreeObject = obj(free, "lockFreeObject");
    n->buttonFree = LiveUi::MakeButton(free, "buttonFree", {}, {80.f, 80.f});
    return n;
}
