/*
 * Fills one tile from a ranking record: background and icon picked by tier, the rank as a numeral,
 * and the area that matches the kind of reward. UpdateUI does the whole job in one call, taking
 * the numeral from RewardPopup and the booster test and art from WinBossPopup. A reference that
 * isn't set is skipped, so a template may leave pieces out.
 */
#include "menus/RewardLeaderBoarditem.h"

#include "data/AssetLookup.h"
#include "data/RewardRankingRecord.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/RewardPopup.h"
#include "menus/WinBossPopup.h"
#include "state/GlobalInfo.h"

#include <algorithm>
#include <string>

void RewardLeaderBoarditem::UpdateUI(const RewardRankingRecord& record) {
    idRewardRanking = record.id;
    // A negative tier counts as 0, so -1 shows the art of tier 0; cast unclamped to size_t it
    // would become huge and fail both size checks. A tier past the end of a list leaves that
    // sprite as it was.
    const size_t tier = static_cast<size_t>(std::max(0, static_cast<int>(record.typeRewardLeaderBoard)));
    if (GlobalInfo::IsInstanceValid()) {
        const GlobalInfo* info = GlobalInfo::I();
        if (engine::Image* i = backgroundItem.get(); i && tier < info->spriteBGItemRewardLeaderBoard.size())
            i->sprite = AssetLookup::Sprite(info->spriteBGItemRewardLeaderBoard[tier]);
        if (engine::Image* i = iconReward.get(); i && tier < info->spriteIconItemRewardLeaderBoard.size())
            i->sprite = AssetLookup::Sprite(info->spriteIconItemRewardLeaderBoard[tier]);
    }
    if (engine::Text* t = textRankReward.get()) t->text = RewardPopup::ConverNumberToRoman(record.rankReward);
    // A kind that is neither hero, cash nor booster leaves the three areas hidden. Amounts are
    // written just for the area being shown.
    const bool hero = record.typeReward == RewardType::CHARACTER;
    const bool cash = record.typeReward == RewardType::ZENIE;
    const bool booster = WinBossPopup::IsBoosterReward(record.typeReward);
    if (engine::GameObject* o = rewardHeroObject.get()) o->SetActive(hero);
    if (engine::GameObject* o = rewardCashObject.get()) o->SetActive(cash);
    if (engine::GameObject* o = rewardBoosterObject.get()) o->SetActive(booster);
    if (engine::Text* t = numberCash.get(); t && cash) t->text = std::to_string(record.amountReward);
    if (engine::Text* t = numberBooster.get(); t && booster) t->text = std::to_string(record.amountReward);
    if (engine::Image* i = iconBooster.get(); i && booster) i->sprite = AssetLookup::Sprite(WinBossPopup::BoosterArt(record.typeReward));
}

void RewardLeaderBoarditem::OnCloned(const engine::CloneMap& map) {
    iconReward.Remap(map);
    backgroundItem.Remap(map);
    listTileItemObject.Remap(map);
    rectTranform.Remap(map);
    backgroundRewardImage.Remap(map);
    textRankReward.Remap(map);
    rewardHeroObject.Remap(map);
    iconHero.Remap(map);
    rewardCashObject.Remap(map);
    numberCash.Remap(map);
    rewardBoosterObject.Remap(map);
    numberBooster.Remap(map);
    iconBooster.Remap(map);
}
