/*
 * Builds reward lists and gets them to the player. FromPack turns pack entries into rewards and
 * Doubled raises a single one, while Hand delivers a finished list by pushing the reward popup or,
 * when none opens, by calling Grant. A list must take only one of these two routes, or its rewards
 * would be given twice.
 */
#include "features/LiveRewards.h"

#include "engine/core/Debug.h"
#include "foundation/CanvasManager.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::BaseUIMenu;
using KivFramework::UI::CanvasManager;

BaseUIMenu* LiveRewards::Hand(const List& rewards, const std::string& reason, const std::string& location,
                              std::function<void()> onClose, bool hasChangeSkin, std::optional<bool> lastFlag) {
    if (CanvasManager::HasTemplate(GlobalInfo::UIRewardPopup)) {
        KivFramework::UI::InitParam close;
        // Without a close action the parameter stays empty but still takes its place, since the
        // list is positional.
        if (onClose) close = std::move(onClose);
        KivFramework::UI::InitParams params{rewards, reason, location, close, hasChangeSkin};
        if (lastFlag) {
            // The empty entry fills index 5 so that the flag lands at index 6; without lastFlag
            // the list ends after hasChangeSkin at index 4.
            params.emplace_back();
            params.emplace_back(*lastFlag);
        }
        if (BaseUIMenu* popup = CanvasManager::Push(GlobalInfo::UIRewardPopup, params)) return popup;
        engine::Debug::LogWarning("LiveRewards: the reward popup did not open; granting " + reason + " directly");
    }
    Grant(rewards, reason, location);
    if (onClose) onClose();
    return nullptr;
}

void LiveRewards::Grant(const List& rewards, const std::string& reason, const std::string& location) {
    GameData* data = GameData::I();
    if (!data) {
        engine::Debug::LogError("LiveRewards: no player record; " + reason + " not granted");
        return;
    }
    for (const RewardDataSkin& r : rewards) {
        const RewardType type = r.GetRewardType();
        if (type == RewardType::None) continue;
        // Stays -1 for every kind other than CHARACTER.
        int skin = -1;
        if (type == RewardType::CHARACTER) skin = GlobalInfo::GetIndexSkin(r.GetAmount(), r.nameSkin);
        data->ClaimReward(type, r.GetAmount(), skin, reason, location, {}, true);
    }
}

// Only kinds whose amount is a real quantity qualify. For CHARACTER the amount is the fighter id,
// so doubling would turn fighter 3 into fighter 6.
bool LiveRewards::IsDoublable(RewardType type) {
    return type == RewardType::ZENIE || type == RewardType::HPBOOST || type == RewardType::DMGBOOST ||
           type == RewardType::CASHBOOST;
}

RewardDataSkin LiveRewards::Doubled(const RewardDataSkin& reward) {
    // Works on a duplicate so the caller's reward keeps its amount: 500 cash in gives 1000 in the
    // copy.
    RewardDataSkin copy = reward.DuplicateData();
    if (IsDoublable(copy.GetRewardType())) copy.ChangeData(copy.GetRewardType(), copy.GetAmount() * 2);
    return copy;
}

LiveRewards::List LiveRewards::FromPack(const std::vector<RewardInfor>& infos, bool withDamageBooster, int& skins) {
    List list;
    // Reset, not added to, so a total over several packs must be summed by the caller.
    skins = 0;
    const GameData* data = GameData::I();
    for (const RewardInfor& info : infos) {
        if (info.typeReward == "Cash") {
            list.emplace_back(RewardType::ZENIE, info.amountReward, "");
        } else if (info.typeReward == "Skin") {
            const int fighter = info.indexCharacterIfSkin;
            // For a skin entry amountReward is the skin's index, not a quantity. Both fighter and
            // skin must be owned for the cash swap, which leaves skins unchanged; with no player
            // record nothing counts as owned and the skin is given.
            if (data && data->IsUnlockedFighter(fighter) && data->IsUnlockSkin(fighter, info.amountReward)) {
                list.emplace_back(RewardType::ZENIE, GlobalInfo::numberCashForSkin, "");
            } else {
                list.emplace_back(RewardType::CHARACTER, fighter, GlobalInfo::GetNameSkin(fighter, info.amountReward));
                ++skins;
            }
        } else if (info.typeReward == "BoosterHp") {
            // amountReward is not read for boosters, so an entry of 3 still gives one.
            list.emplace_back(RewardType::HPBOOST, 1, "");
        } else if (info.typeReward == "BoosterCash") {
            list.emplace_back(RewardType::CASHBOOST, 1, "");
        } else if (info.typeReward == "BoosterDMG" && withDamageBooster) {
            list.emplace_back(RewardType::DMGBOOST, 1, "");
        }
    }
    return list;
}
