/*
 * Shows a single reward in a cell that has separate cash, booster and character parts. Create
 * builds the parts hidden, and UpdateUI hides them again before showing the one that fits the
 * reward, so a cell can be refilled with another kind. Cash art depends on the amount, booster art
 * comes from the booster config, and the avatar is handed in by the caller.
 */
#include "menus/RewardTournamentItem.h"

#include "data/AssetLookup.h"
#include "data/BoosterConfig.h"
#include "data/ConfigDataManager.h"
#include "data/RewardData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "menus/MenuUi.h"
#include "state/GlobalInfo.h"

using menu_ui::PlayMenuSound;
using menu_ui::SetShown;

namespace {

// Picks the art by size: 49 takes list entry 0, 50 and 100 take entry 1, 101 takes
// Sprite_Item_Cash. A list too short for its entry, or no GlobalInfo, gives an empty handle.
SpriteHandle CashIcon(int amount) {
    const GlobalInfo* info = GlobalInfo::I();
    if (!info) return {};
    const auto& list = info->listSpriteCash;
    if (amount < 50) return list.size() > 0 ? list[0] : SpriteHandle();
    if (amount <= 100) return list.size() > 1 ? list[1] : SpriteHandle();
    return info->Sprite_Item_Cash;
}

}  // namespace

void RewardTournamentItem::UpdateUI(const RewardData& reward, const SpriteHandle& avatar) {
    SetShown(cashObject, false);
    SetShown(boosterObject, false);
    SetShown(characterObject, false);
    // Shared by the three booster kinds. Without a booster config the icon keeps its sprite, but
    // the amount is still written. It captures the reward by reference, so it must not outlive
    // this call.
    auto booster = [this, &reward](BoosterType type) {
        SetShown(boosterObject, true);
        if (engine::Image* icon = iconBooster.get())
            if (BoosterConfig* config = ConfigDataManager::configBooster)
                icon->sprite = AssetLookup::Sprite(config->GetSpriteBooster(type));
        if (engine::Text* text = amountBoosterReward.get()) text->text = std::to_string(reward.amount);
    };
    switch (reward.type) {
        case RewardType::ZENIE:
            SetShown(cashObject, true);
            if (engine::Image* icon = iconCash.get()) icon->sprite = AssetLookup::Sprite(CashIcon(reward.amount));
            if (engine::Text* text = amountCashReward.get()) text->text = std::to_string(reward.amount);
            break;
        case RewardType::CHARACTER:
            SetShown(characterObject, true);
            if (engine::Image* icon = iconCharacter.get()) icon->sprite = AssetLookup::Sprite(avatar);
            break;
        case RewardType::HPBOOST: booster(BoosterType::HP); break;
        case RewardType::DMGBOOST: booster(BoosterType::POWER); break;
        case RewardType::CASHBOOST: booster(BoosterType::COIN); break;
        default: break;
    }
}

void RewardTournamentItem::OnCloned(const engine::CloneMap& map) {
    cashObject.Remap(map);
    iconCash.Remap(map);
    amountCashReward.Remap(map);
    boosterObject.Remap(map);
    iconBooster.Remap(map);
    amountBoosterReward.Remap(map);
    characterObject.Remap(map);
    iconCharacter.Remap(map);
}

RewardTournamentItem* RewardTournamentItem::Create(engine::GameObject* parent, std::string name) {
    engine::GameObject* root = engine::ui::CreateObject(std::move(name), parent);
    auto* cell = root->AddComponent<RewardTournamentItem>();
    // Builds one part with an icon and, if `amount` is given, a text. The icon reference is the
    // cell's own field, filled in place; the character part passes null because it has no amount.
    auto part = [root](const char* n, engine::Ref<engine::Image>& icon, engine::Ref<engine::Text>* amount) {
        engine::GameObject* go = engine::ui::CreateObject(n, root);
        engine::GameObject* iconObject = engine::ui::CreateObject("Icon", go);
        icon = iconObject->AddComponent<engine::Image>();
        // Neither icon nor text takes part in raycasts, so they don't block input meant for what
        // lies behind them.
        icon->raycastTarget = false;
        if (amount) {
            auto* text = engine::ui::CreateObject("Amount", go)->AddComponent<engine::Text>();
            text->raycastTarget = false;
            *amount = text;
        }
        go->SetActive(false);
        return go;
    };
    cell->cashObject = part("Cash", cell->iconCash, &cell->amountCashReward);
    cell->boosterObject = part("Booster", cell->iconBooster, &cell->amountBoosterReward);
    cell->characterObject = part("Character", cell->iconCharacter, nullptr);
    return cell;
}
