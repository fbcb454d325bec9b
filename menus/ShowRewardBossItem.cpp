/*
 * Fills one reward cell by switching between three groups of objects built under the same root:
 * cash, tokens and booster. SetData hides all the groups and then shows the one that matches the
 * reward type, taking cash and booster art from WinBossPopup. CreateTemplate builds the hierarchy
 * and stores the references SetData works through, and OnCloned remaps them so a copy changes its
 * own parts.
 */
#include "menus/ShowRewardBossItem.h"

#include "data/AssetLookup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/MenuTemplate.h"
#include "menus/WinBossPopup.h"
#include "state/GameManager.h"

#include <string>

// A cell can be filled again with another reward, because the groups are hidden before the type is
// looked at. A type that matches no branch leaves the cell blank.
void ShowRewardBossItem::SetData(const RewardData& reward) {
    for (engine::GameObject* o : {rewardCashObject.get(), rewardTokenObject.get(), rewardBoosterObject.get()})
        if (o) o->SetActive(false);
    if (reward.type == RewardType::ZENIE) {
        if (engine::GameObject* o = rewardCashObject.get()) o->SetActive(true);
        if (engine::Text* t = amountCashReward.get()) t->text = std::to_string(reward.amount);
        if (engine::Image* i = iconCash.get()) i->sprite = AssetLookup::Sprite(WinBossPopup::CashArt(reward.amount));
    } else if (WinBossPopup::IsBoosterReward(reward.type)) {
        if (engine::GameObject* o = rewardBoosterObject.get()) o->SetActive(true);
        if (engine::Image* i = iconBooster.get()) i->sprite = AssetLookup::Sprite(WinBossPopup::BoosterArt(reward.type));
    } else if (reward.type == RewardType::EVENT) {
        if (engine::GameObject* o = rewardTokenObject.get()) o->SetActive(true);
        if (engine::Text* t = amountToken.get()) t->text = std::to_string(reward.amount);
        // The two token icons are exclusive: the event flag shows one and hides the other each
        // time a token reward is set.
        if (engine::GameObject* o = iconTokenObject.get()) o->SetActive(!GameManager::isNoelEvent);
        if (engine::GameObject* o = iconTokenNoelObject.get()) o->SetActive(GameManager::isNoelEvent);
    }
}

void ShowRewardBossItem::OnCloned(const engine::CloneMap& map) {
    rewardCashObject.Remap(map);
    amountCashReward.Remap(map);
    iconCash.Remap(map);
    rewardTokenObject.Remap(map);
    iconTokenObject.Remap(map);
    iconTokenNoelObject.Remap(map);
    amountToken.Remap(map);
    rewardBoosterObject.Remap(map);
    iconBooster.Remap(map);
}

ShowRewardBossItem* ShowRewardBossItem::CreateTemplate(engine::GameObject* parent) {
    using T = MenuTemplate;
    engine::GameObject* root = T::Object("showRewardItemTemplate", parent);
    auto* item = root->AddComponent<ShowRewardBossItem>();
    engine::GameObject* cash = T::Object("rewardCashObject", root, false);
    item->rewardCashObject = cash;
    item->amountCashReward = T::Text("amountCashReward", cash);
    item->iconCash = T::Image("iconCash", cash);
    engine::GameObject* token = T::Object("rewardTokenObject", root, false);
    item->rewardTokenObject = token;
    item->iconTokenObject = T::Object("iconTokenObject", token);
    item->iconTokenNoelObject = T::Object("iconTokenNoelObject", token, false);
    item->amountToken = T::Text("amountToken", token);
    engine::GameObject* booster = T::Object("rewardBoosterObject", root, false);
    item->rewardBoosterObject = booster;
    item->iconBooster = T::Image("iconBooster", booster);
    return item;
}
