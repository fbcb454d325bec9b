/*
 * Fills one reward cell by switching between a cash area and a booster area, with WinBossPopup
 * deciding which types count as boosters.
 */
#include "menus/RewardBossPopupItem.h"

#include "data/AssetLookup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/WinBossPopup.h"

#include <string>

// Sets both areas on each call, so a reused cell drops its former look; a type that is neither
// hides both.
void RewardBossPopupItem::SetData(const RewardData& reward) {
    const bool cash = reward.type == RewardType::ZENIE;
    const bool booster = WinBossPopup::IsBoosterReward(reward.type);
    if (engine::GameObject* o = cashObject.get()) o->SetActive(cash);
    if (engine::GameObject* o = boosterObject.get()) o->SetActive(booster);
    if (engine::Text* t = amountCash.get(); t && cash) t->text = std::to_string(reward.amount);
    if (engine::Image* i = iconBooster.get(); i && booster) i->sprite = AssetLookup::Sprite(WinBossPopup::BoosterArt(reward.type));
}

void RewardBossPopupItem::OnCloned(const engine::CloneMap& map) {
    cashObject.Remap(map);
    amountCash.Remap(map);
    boosterObject.Remap(map);
    iconBooster.Remap(map);
}
