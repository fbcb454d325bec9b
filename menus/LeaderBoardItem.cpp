/*
 * Fills one ranking row, which shows either a player's standing or a ranking reward. UpdateUI and
 * UpdateUIReward each turn on their own group and turn off the other, so a reused row can change
 * from one kind to the other at any time. UpdateUI leaves the rank and score to UpdateRank, which
 * can also be called alone to change those two while the name and flag stay. CreateRow builds the
 * object tree but sets only some of the references, and the update methods check each part for
 * null before they use it.
 */
#include "menus/LeaderBoardItem.h"

#include "data/AssetLookup.h"
#include "data/RewardRankingRecord.h"
#include "engine/anim/Animator.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/LeaderboardRankingData.h"
#include "menus/MenuTemplate.h"
#include "menus/RewardPopup.h"
#include "state/GlobalInfo.h"

// An entry without a name is the player's own: it gets termYou and the player background.
// Everything that depends on this is set in both cases, because the row may have shown another
// entry before.
void LeaderBoardItem::UpdateUI(const LeaderboardRankingData& entry, int rank) {
    if (engine::GameObject* o = normalGroupObject.get()) o->SetActive(true);
    if (engine::GameObject* o = rewardGroupObject.get()) o->SetActive(false);
    UpdateRank(rank, entry.score);
    const bool me = entry.name.empty();
    if (me) {
        if (engine::Localize* l = localizeNameUser.get()) l->SetTerm(termYou);
        // Without a Localize component nothing would turn the term into text, so the term itself
        // is written.
        if (engine::Text* t = nameUser.get(); t && !localizeNameUser) t->text = termYou;
    } else if (engine::Text* t = nameUser.get()) {
        // A name is plain text, never mark-up.
        if (engine::Localize* l = localizeNameUser.get()) l->SetTerm("");
        // The term is cleared before the name is written, since a row that showed the player
        // earlier still holds termYou.
        t->supportRichText = false;
        t->text = entry.name;
    }
    if (engine::GameObject* o = backgroundPlayer.get()) o->SetActive(me);
    if (engine::GameObject* o = backgroundNormal.get()) o->SetActive(!me);
    if (engine::Image* i = imageFlag.get()) i->sprite = AssetLookup::Sprite(entry.flag);
}

// Hides both rank displays first and then turns on one, so nothing is left over from the previous
// rank. With an icon limit of 3, rank 2 shows a medal, rank 4 a number on its background and rank
// 11 the bare number.
void LeaderBoardItem::UpdateRank(int rank, int score) {
    numberRankingCache = rank;
    scoreShown = score;
    engine::Image* numberImage = numberRankingObject.get();
    if (numberImage) numberImage->gameObject()->SetActive(false);
    if (engine::GameObject* o = iconRankingObject.get()) o->SetActive(false);
    if (rank > GlobalInfo::numberItemShowIconRanking) {
        if (numberImage) {
            numberImage->gameObject()->SetActive(true);
            // Only the Image component is switched here, not its object. The number text is a
            // child of that object, so from rank 11 on the background disappears while the number
            // stays visible.
            numberImage->set_enabled(rank < 11);
        }
        if (engine::Text* t = numberRanking.get()) t->text = std::to_string(rank);
    } else {
        if (engine::GameObject* o = iconRankingObject.get()) o->SetActive(true);
        if (GlobalInfo::IsInstanceValid()) {
            const auto& medals = GlobalInfo::I()->listIconRanking;
            // Ranks count from 1 and the list from 0, so rank 3 takes entry 2. A rank below 1 is
            // mapped to the first entry before the cast, since a negative value would wrap to a
            // huge index.
            const size_t i = rank < 1 ? 0 : static_cast<size_t>(rank - 1);
            // A rank beyond the end of the list leaves the icon's sprite as it was.
            if (engine::Image* icon = imageIconRanking.get(); icon && i < medals.size())
                icon->sprite = AssetLookup::Sprite(medals[i]);
        }
    }
    if (engine::Text* t = scoreUser.get()) t->text = std::to_string(score);
}

// Switches the holder below the root, so the root with its animator and this component stays
// active while the content is hidden.
void LeaderBoardItem::ShowItem(bool shown) {
    if (engine::GameObject* h = holder.get()) h->SetActive(shown);
}

// Uses the row for a reward: the rank in Roman numerals and, for a ZENIE reward, the cash part.
// The amount is written for other types too, but stays unseen because its parent is inactive. The
// next UpdateUI brings the normal group back.
void LeaderBoardItem::UpdateUIReward(const RewardRankingRecord& record) {
    if (engine::GameObject* o = normalGroupObject.get()) o->SetActive(false);
    if (engine::GameObject* o = rewardGroupObject.get()) o->SetActive(true);
    if (engine::Text* t = textRankReward.get()) t->text = RewardPopup::ConverNumberToRoman(record.rankReward);
    if (engine::GameObject* o = rewardCashObject.get()) o->SetActive(record.typeReward == RewardType::ZENIE);
    if (engine::Text* t = numberCash.get()) t->text = std::to_string(record.amountReward);
}

// Covers all the Ref fields, including those CreateRow leaves unset, so a template that does fill
// them is cloned correctly too.
void LeaderBoardItem::OnCloned(const engine::CloneMap& map) {
    animator.Remap(map);
    holder.Remap(map);
    rectTranform.Remap(map);
    normalGroupObject.Remap(map);
    nameUser.Remap(map);
    localizeNameUser.Remap(map);
    imageFlag.Remap(map);
    scoreUser.Remap(map);
    numberRankingObject.Remap(map);
    numberRanking.Remap(map);
    iconRankingObject.Remap(map);
    imageIconRanking.Remap(map);
    backgroundNormal.Remap(map);
    backgroundPlayer.Remap(map);
    rewardGroupObject.Remap(map);
    rectTransformRewardGroup.Remap(map);
    iconReward.Remap(map);
    backgroundItem.Remap(map);
    listTileItemObject.Remap(map);
    textRankReward.Remap(map);
    backgroundRewardImage.Remap(map);
    rectTransformRewardObject.Remap(map);
    rewardHeroObject.Remap(map);
    iconHero.Remap(map);
    rewardCashObject.Remap(map);
    numberCash.Remap(map);
    imageIconCash.Remap(map);
    rewardBoosterObject.Remap(map);
    numberBooster.Remap(map);
    iconBooster.Remap(map);
}

// Builds a row under the parent and returns its component. The parts created with false are the
// ones the update methods switch on when needed: the rank number, the medal, the player
// background, the reward group and its cash part.
LeaderBoardItem* LeaderBoardItem::CreateRow(const std::string& name, engine::GameObject* parent) {
    using T = MenuTemplate;
    engine::GameObject* root = T::Object(name, parent);
    auto* row = root->AddComponent<LeaderBoardItem>();
    row->rectTranform = engine::RectTransform::Of(root);
    row->animator = T::Animator(root, {{"Ranking_Up", 0.5f}, {"Ranking_Down", 0.5f}});
    engine::GameObject* holder = T::Object("holder", root);
    row->holder = holder;
    engine::GameObject* normal = T::Object("normalGroupObject", holder);
    row->normalGroupObject = normal;
    row->nameUser = T::Text("nameUser", normal);
    row->localizeNameUser = T::Localize(row->nameUser.get());
    row->imageFlag = T::Image("imageFlag", normal);
    row->scoreUser = T::Text("scoreUser", normal);
    row->numberRankingObject = T::Image("numberRankingObject", normal, false);
    // The number has to be a child of the background image's object: UpdateRank shows and hides
    // both through that one object.
    row->numberRanking = T::Text("numberRanking", row->numberRankingObject->gameObject());
    engine::GameObject* medal = T::Object("iconRankingObject", normal, false);
    row->iconRankingObject = medal;
    row->imageIconRanking = T::Image("imageIconRanking", medal);
    row->backgroundNormal = T::Object("backgroundNormal", normal);
    row->backgroundPlayer = T::Object("backgroundPlayer", normal, false);
    engine::GameObject* reward = T::Object("rewardGroupObject", holder, false);
    row->rewardGroupObject = reward;
    row->rectTransformRewardGroup = engine::RectTransform::Of(reward);
    row->textRankReward = T::Text("textRankReward", reward);
    engine::GameObject* cash = T::Object("rewardCashObject", reward, false);
    row->rewardCashObject = cash;
    row->numberCash = T::Text("numberCash", cash);
    return row;
}
