// The hub's hero cards: the card group of the visit, the new-hero reveal, the choice of hero A and
// B with the partner evaluation, and the merge button.
#include "menus/ChooseFighterMenu_Merge.h"

#include "data/CharacterForMergeRecord.h"
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigGroupCharacterMain.h"
#include "data/ConfigMergeHeroes.h"
#include "data/ConfigSetGroupFollowLevel.h"
#include "data/ConfigTryHeroNew.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "foundation/CanvasManager.h"
#include "menus/ChooseHeroItem.h"
#include "state/AudioManager.h"
#include "state/FighterShowcase.h"
#include "state/GameData.h"
#include "state/GameRemoteConfig.h"
#include "state/GlobalInfo.h"

#include <algorithm>
#include <set>

using KivFramework::UI::CanvasManager;

namespace {

// Null means there is no card table or no record for the hero. Both cases look the same to
// callers, which test the result before they use it.
const CharacterForMergeRecord* CardOf(int hero) {
    const ConfigCharacterForMerge* cards = ConfigDataManager::configCharacterForMerge;
    return cards ? cards->GetRecordByIndexHero(hero) : nullptr;
}

// The menu's own fighter table has priority; the shared one from ConfigDataManager stands in when
// the menu has none. Null is possible either way.
const ConfigFighterRecord* FighterOf(const ConfigFighter* table, int id) {
    if (!table) table = ConfigDataManager::configFighter;
    return table ? table->GetRecord(id) : nullptr;
}

// A hero without a card, or a call before GameData exists, counts as seen. Such a hero therefore
// cannot trigger the reveal. The flag is looked up by the card's id, not by the hero index.
bool SeenNewIcon(int hero) {
    const CharacterForMergeRecord* card = CardOf(hero);
    const GameData* data = GameData::I();
    return !card || !data || data->CharacterHasShowNewIcon(card->id);
}

}  // namespace

// ---- The card group of the visit ----

bool ChooseFighterMenu_Merge::SetCharacterShow() {
    // Chooses the group and stores it in indexGroup. True means that a position holds a hero whose
    // new icon was not shown yet; currentListCharacter then still has the old heroes, because the
    // reveal has to compare both lists.
    const ConfigGroupCharacterMain* groups = configGroupCharacterMain ? configGroupCharacterMain : ConfigDataManager::configGroupCharacterMain;
    const ConfigSetGroupFollowLevel* rules = ConfigDataManager::configSetGroupFollowLevel;
    const GameData* data = GameData::I();
    const GameRemoteConfig* rc = ChooseFighterMenu_Merge::RemoteConfig();
    if (!groups || groups->records.empty() || !data) {
        engine::Debug::LogError("ChooseFighterMenu_Merge: the card groups are missing; the cards keep their heroes");
        return false;
    }
    // A negative value means the count was not taken yet, so a later call with a larger or smaller
    // table leaves the first count in place.
    if (lenghtListGroupCharacter < 0) lenghtListGroupCharacter = static_cast<int>(groups->records.size());
    const int L = data->GetStoryLevel();
    // The tutorial battle skips the whole selection below: group 0 replaces the list without a
    // comparison.
    int g = 0;
    bool compare = false;
    if (!GlobalInfo::IsInTutorialBattle) {
        const bool unlockHero = rc && rc->UnlockHero();
        const bool remoteGroups = rc && !rc->GroupMain().empty();
        // R is the first story level that draws a random group. With remote groups and a last
        // fixed level of 10, R is 11, so level 10 still gets its fixed group. Without remote
        // groups the value comes from the local tables.
        int R = remoteGroups ? ConfigDataManager::levelStartRandomFromGroupMainRemote + 1
                             : (rules ? rules->levelStartRandom : groups->levelShowRandom);
        // When hero unlocking is off or there is no remote config, the value computed above is
        // dropped and the group table's own level counts.
        if (!unlockHero) R = groups->levelShowRandom;
        if (L >= R) {
            // An empty list leaves group 0. The random branch also leaves compare false, so a
            // drawn group goes straight into the list and no reveal is reported.
            const auto& current = ConfigDataManager::listIndexGroupCurrent;
            if (!current.empty())
                g = current[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(current.size())))];
        } else {
            if (unlockHero) {
                // The remote lookup takes a level counted from zero, the rule table takes the
                // story level itself: at level 5 they get 4 and 5. A level without a rule stays on
                // group 0.
                if (remoteGroups) g = ConfigDataManager::GetGroupByIndexLevel(L - 1);
                else if (const GroupFollowLevelRecord* rule = rules ? rules->GetRecord(L) : nullptr) g = rule->numberGroup;
                // UpdateUIAllItemWhenChooseHeroA reads this flag and applies the level's partner
                // rules when it is set.
                isLevelSetGroup = true;
            } else {
                // Finds the last group already open at this level and relies on LevelShowGroup
                // rising through the table. With 1, 3 and 6, level 3 matches index 1, level 4
                // stops at the 6 and steps back to index 1, and level 9 runs through and keeps the
                // last index, 2.
                g = static_cast<int>(groups->records.size()) - 1;
                for (size_t k = 0; k < groups->records.size(); ++k) {
                    const int show = groups->records[k].LevelShowGroup;
                    if (show == L) {
                        g = static_cast<int>(k);
                        break;
                    }
                    if (show > L) {
                        g = std::max(0, static_cast<int>(k) - 1);
                        break;
                    }
                }
            }
            // On the first call there is no earlier list, so nothing can be compared and the group
            // is taken as it is.
            compare = !currentListCharacter.empty();
        }
    }
    // The number may come from remote data, a rule or the current group list, so it is checked
    // before it indexes the table.
    if (g < 0 || g >= static_cast<int>(groups->records.size())) {
        engine::Debug::Log("ChooseFighterMenu_Merge: card group " + std::to_string(g) + " is not in the table; group 0 shows");
        g = 0;
    }
    const std::vector<int>& list = groups->records[static_cast<size_t>(g)].listIndexCharacter;
    // Compares position by position up to the shorter list. Changed heroes with an unseen icon
    // wait for the reveal; the others are collected in quiet. currentListCharacter is not written
    // on either return from this block.
    if (compare) {
        bool anyNew = false;
        std::vector<size_t> quiet;
        for (size_t p = 0; p < list.size() && p < currentListCharacter.size(); ++p) {
            if (list[p] == currentListCharacter[p]) continue;
            if (!SeenNewIcon(list[p])) anyNew = true;
            else quiet.push_back(p);
        }
        indexGroup = g;
        if (!anyNew) return false;
        // The reveal skips heroes whose icon was already seen, so their cards are filled here.
        // From 1, 2, 3 to 1, 5, 6 with only 5 unseen, hero 6 gets its card now and hero 5 waits.
        for (size_t p : quiet) {
            ChooseHeroItem* card = FindItemByIndexItem(static_cast<int>(p));
            const CharacterForMergeRecord* record = CardOf(list[p]);
            const ConfigFighterRecord* fighter = FighterOf(configFighter, list[p]);
            if (!card || !record) continue;
            card->Init(*record);
            if (FighterShowcase* s = ChooseFighterMenu_Merge::Showcase(); s && fighter) s->UpdateCharacter(static_cast<int>(p), *record, *fighter);
        }
        return true;
    }
    currentListCharacter = list;
    indexGroup = g;
    return false;
}

bool ChooseFighterMenu_Merge::SetCharacterShowByIndexGroup(int group) {
    // Makes the same reveal decision as SetCharacterShow, but for a given group and without
    // touching any card. A number outside the table is clamped to the nearest group, and the
    // tutorial battle forces group 0.
    const ConfigGroupCharacterMain* groups = configGroupCharacterMain ? configGroupCharacterMain : ConfigDataManager::configGroupCharacterMain;
    if (!groups || groups->records.empty()) return false;
    if (GlobalInfo::IsInTutorialBattle) group = 0;
    group = std::clamp(group, 0, static_cast<int>(groups->records.size()) - 1);
    const GameData* data = GameData::I();
    const GameRemoteConfig* rc = ChooseFighterMenu_Merge::RemoteConfig();
    const ConfigSetGroupFollowLevel* rules = ConfigDataManager::configSetGroupFollowLevel;
    // With hero unlocking on but no rule table, R is 0, so a normal story level is not below it
    // and the list is replaced without a reveal.
    const int R = rc && rc->UnlockHero() ? (rules ? rules->levelStartRandom : 0) : groups->levelShowRandom;
    const int L = data ? data->GetStoryLevel() : 1;
    const std::vector<int>& list = groups->records[static_cast<size_t>(group)].listIndexCharacter;
    indexGroup = group;
    // Below R the old list stays, whatever the result, so that RunUpdateCharacter and its
    // coroutine can still tell which positions changed.
    if (L < R && !currentListCharacter.empty()) {
        bool anyNew = false;
        for (size_t p = 0; p < list.size() && p < currentListCharacter.size(); ++p)
            if (list[p] != currentListCharacter[p] && !SeenNewIcon(list[p])) anyNew = true;
        return anyNew;
    }
    currentListCharacter = list;
    return false;
}

void ChooseFighterMenu_Merge::ResetCharacterShowByIndexGroup(int group) {
    // A finished table update is picked up here and its flag is cleared, so the next call does not
    // repeat it. This has to come before the group is chosen, since the calls below read
    // configGroupCharacterMain.
    if (ConfigDataManager* tables = engine::FindObjectOfType<ConfigDataManager>(); tables && tables->FinishUpdateGroupCharacterMain()) {
        configGroupCharacterMain = ConfigDataManager::configGroupCharacterMain;
        tables->FinishUpdateGroupCharacterMain(false);
    }
    // The argument is evaluated first and stores indexGroup, which RunUpdateCharacter then reads
    // to find its list.
    RunUpdateCharacter(SetCharacterShowByIndexGroup(group));
    ResetChoice();
    if (FighterShowcase* s = ChooseFighterMenu_Merge::Showcase()) s->SetRandomSkinAllItem();
}

void ChooseFighterMenu_Merge::ResetCharacterShow() {
    // The returned flag is not needed: this call leaves its choice in indexGroup, and the next one
    // works out again whether a reveal is due.
    SetCharacterShow();
    ResetCharacterShowByIndexGroup(indexGroup);
}

void ChooseFighterMenu_Merge::RunUpdateCharacter(bool reveal) {
    // The heroes come from indexGroup, so it must be set before this call. An index outside the
    // table leaves the cards as they are.
    const ConfigGroupCharacterMain* groups = configGroupCharacterMain ? configGroupCharacterMain : ConfigDataManager::configGroupCharacterMain;
    if (!groups || indexGroup < 0 || indexGroup >= static_cast<int>(groups->records.size())) return;
    const std::vector<int>& list = groups->records[static_cast<size_t>(indexGroup)].listIndexCharacter;
    // The coroutine writes currentListCharacter itself when it ends. Writing it here would make
    // old and new lists equal, and the coroutine would find nothing to reveal.
    if (reveal) {
        StartCoroutine(CRShowNewCharacter(list));
        return;
    }
    currentListCharacter = list;
    ChangeCharacterNotShowNew();
}

void ChooseFighterMenu_Merge::ChangeCharacterNotShowNew() {
    // A card is matched by its indexItem and not by its place in the vector. Cards whose position
    // lies beyond the hero list keep their hero.
    for (auto& c : listFighterChoose) {
        ChooseHeroItem* card = c.get();
        if (!card || card->indexItem < 0 || card->indexItem >= static_cast<int>(currentListCharacter.size())) continue;
        const int hero = currentListCharacter[static_cast<size_t>(card->indexItem)];
        const CharacterForMergeRecord* record = CardOf(hero);
        if (!record) {
            engine::Debug::Log("ChooseFighterMenu_Merge: hero " + std::to_string(hero) + " has no card; position " +
                               std::to_string(card->indexItem) + " keeps its hero");
            continue;
        }
        card->Init(*record);
        // The picture is replaced when the showcase returns a texture; with a null result the card
        // keeps the one it has.
        if (const ConfigFighterRecord* fighter = FighterOf(configFighter, hero))
            if (FighterShowcase* s = ChooseFighterMenu_Merge::Showcase())
                if (engine::Texture* t = s->UpdateCharacter(card->indexItem, *record, *fighter))
                    if (engine::RawImage* raw = card->rawImageHero.get()) raw->texture = t;
    }
}

// Returns the card at the position even if the hero has no record and nothing was changed. A
// non-null result therefore proves that the position exists, not that the hero was set.
ChooseHeroItem* ChooseFighterMenu_Merge::UpdateItemFighterChoose(int position, int hero) {
    ChooseHeroItem* card = FindItemByIndexItem(position);
    const CharacterForMergeRecord* record = CardOf(hero);
    if (!card || !record) return card;
    card->Init(*record);
    if (const ConfigFighterRecord* fighter = FighterOf(configFighter, hero))
        if (FighterShowcase* s = ChooseFighterMenu_Merge::Showcase()) s->UpdateCharacter(position, *record, *fighter);
    return card;
}

// The list is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine ChooseFighterMenu_Merge::CRShowNewCharacter(std::vector<int> newList) {
    co_await engine::NextFrame();
    // Input to the menu is blocked while cards change. Both ways out of the coroutine, with or
    // without pairs, switch it on again; a new exit must do the same.
    if (engine::CanvasGroup* h = Holder.get()) h->interactable = false;
    const int n = static_cast<int>(newList.size());
    revealPairs.clear();
    for (auto& c : listFighterChoose) {
        ChooseHeroItem* card = c.get();
        if (!card) continue;
        const int p = card->indexItem;
        // A position needs a new hero and an overlay card at the same index in listFighterNew,
        // otherwise it takes no part in the reveal.
        if (p < 0 || p >= n || p >= static_cast<int>(listFighterNew.size())) continue;
        const int hero = newList[static_cast<size_t>(p)];
        // A position past the end of the old list counts as changed, so a longer new group can
        // still reveal its added heroes.
        if (p < static_cast<int>(currentListCharacter.size()) && hero == currentListCharacter[static_cast<size_t>(p)]) continue;
        if (SeenNewIcon(hero)) continue;
        ChooseHeroItem* overlay = listFighterNew[static_cast<size_t>(p)].get();
        const CharacterForMergeRecord* record = CardOf(hero);
        if (!overlay || !record) continue;
        overlay->gameObject()->SetActive(true);
        overlay->Init(*record);
        overlay->UpdateUIUnlockGroup();
        // The new hero stands in a second range of showcase slots behind the row: with 6 heroes,
        // position 2 uses slot 8. The old hero stays visible in slot 2 until the swap.
        // RunAnimationScare computes the slot from the number of row cards, so the two counts must
        // agree.
        if (const ConfigFighterRecord* fighter = FighterOf(configFighter, hero))
            if (FighterShowcase* s = ChooseFighterMenu_Merge::Showcase())
                if (engine::Texture* t = s->UpdateCharacter(n + p, *record, *fighter))
                    if (engine::RawImage* raw = overlay->rawImageHero.get()) raw->texture = t;
        revealPairs.emplace_back(card, overlay);
    }
    // No position qualified, so the new list is applied directly, in the same way as
    // RunUpdateCharacter does without a reveal.
    if (revealPairs.empty()) {
        if (engine::CanvasGroup* h = Holder.get()) h->interactable = true;
        currentListCharacter = newList;
        ChangeCharacterNotShowNew();
        co_return;
    }
    co_await engine::NextFrame();
    ChooseHeroItem* first = FindItemByIndexItem(0);
    // The row's animator sits on the parent of card 0. If it is absent, the swaps still run, just
    // without the card animation.
    engine::Animator* row = first && first->gameObject()->parent() ? first->gameObject()->parent()->GetComponent<engine::Animator>() : nullptr;
    for (size_t i = 0; i < revealPairs.size(); ++i) {
        ChooseHeroItem* old = revealPairs[i].first.get();
        if (!old) continue;
        // Animation names count from 1, so position 0 plays Change_Card_Chars_1. Awaiting the swap
        // inside the loop makes the cards change one after another.
        if (row) row->Play("Change_Card_Chars_" + std::to_string(old->indexItem + 1), true);
        co_await RunAnimationScare(static_cast<int>(i));
    }
    revealPairs.clear();
    if (engine::CanvasGroup* h = Holder.get()) h->interactable = true;
    // Written last, because until here the old list was the base for the comparison. The row cards
    // already carry their new heroes from RunAnimationScare.
    currentListCharacter = newList;
}

engine::Routine ChooseFighterMenu_Merge::RunAnimationScare(int pair) {
    // The two waits add up to one second from the start of the card animation to the swap, with
    // the sound at 0.67 seconds.
    co_await engine::WaitForSeconds(0.67f);
    if (AudioManager* a = AudioManager::I()) a->PlaySound(MenuSoundIndex::CHOOSE_ENEMY);
    co_await engine::WaitForSeconds(0.33f);
    ChooseHeroItem* first = FindItemByIndexItem(0);
    engine::Animator* row = first && first->gameObject()->parent() ? first->gameObject()->parent()->GetComponent<engine::Animator>() : nullptr;
    if (row) row->set_enabled(false);
    co_await engine::NextFrame();
    // Enabled again before the early exits below, so that a pair that cannot be swapped does not
    // leave the row's animator off for the next one.
    if (row) row->set_enabled(true);
    if (pair < 0 || pair >= static_cast<int>(revealPairs.size())) co_return;
    // The pair is passed as an index and looked up after the waits, so a card that has gone in the
    // meantime shows up as null and ends the swap.
    ChooseHeroItem* old = revealPairs[static_cast<size_t>(pair)].first.get();
    ChooseHeroItem* overlay = revealPairs[static_cast<size_t>(pair)].second.get();
    if (!old || !overlay || !overlay->configHero) co_return;
    const int p = old->indexItem;
    const int n = static_cast<int>(listFighterChoose.size());
    FighterShowcase* s = ChooseFighterMenu_Merge::Showcase();
    // The showcase gets the overlay's slot and the row's slot: with 6 cards and position 2 these
    // are 8 and 2. The row card then takes the overlay's record, so hiding the overlay leaves the
    // new hero in view.
    if (s) s->ForceRobCharacter(n + p, p);
    overlay->gameObject()->SetActive(false);
    old->Init(*overlay->configHero);
    old->UpdateUIUnlockGroup();
    old->CheckNewIcon();
    if (s) {
        s->PlaySelectAnimationOneTime(p);
        // Neighbours of the new hero react. The first position has just its right neighbour and
        // the last just its left; in between both do. The flag is true for the card on the right
        // and false for the one on the left.
        if (p == 0) s->PlayScareAnimationOneTime(1, true);
        else if (p == n - 1) s->PlayScareAnimationOneTime(p - 1, false);
        else {
            s->PlayScareAnimationOneTime(p + 1, true);
            s->PlayScareAnimationOneTime(p - 1, false);
        }
    }
    old->PlaySoundChoose();
    // With a single pair nothing follows, so there is no wait. With several, the next swap is held
    // back until the showcase reports the animation far enough along; without a showcase the loop
    // ends at once.
    if (revealPairs.size() >= 2) {
        while (s && !s->IsFinishAnimationOneTime(p, 0.65f)) co_await engine::NextFrame();
    }
}

// ---- Choice ----

ChooseHeroItem* ChooseFighterMenu_Merge::FindItemByIndexItem(int position) const {
    // The position is the card's indexItem, which need not equal its index in the vector. Null if
    // no card holds it.
    for (const auto& c : listFighterChoose)
        if (ChooseHeroItem* card = c.get(); card && card->indexItem == position) return card;
    return nullptr;
}

ChooseHeroItem* ChooseFighterMenu_Merge::GetItemByIndexHero(int hero) const {
    // If two cards show the same hero, the first one in the vector is returned.
    for (const auto& c : listFighterChoose)
        if (ChooseHeroItem* card = c.get(); card && card->indexHero == hero) return card;
    return nullptr;
}

bool ChooseFighterMenu_Merge::HasMergeRecord() const {
    // ShowMergeButton and OnClickMerge both ask this, so the button's visibility and its click
    // follow one rule: two different heroes whose pair has a result in the merge table.
    const ConfigMergeHeroes* merges = ConfigDataManager::configMergeHeroes;
    return HasShowMergeButton() && indexHeroA != indexHeroB && merges &&
           merges->GetIndexConfigCharacterAfterMerge(indexHeroA, indexHeroB) >= 0;
}

// Toggles a card and keeps hero A filled before hero B. False means the tap was refused: no card,
// or an already chosen card while the tutorial is shown.
bool ChooseFighterMenu_Merge::SetChooseHero(ChooseHeroItem* card) {
    if (!card) return false;
    hasClickItemHero = true;
    FighterShowcase* s = ChooseFighterMenu_Merge::Showcase();
    if (card->chooseCharacter) {
        if (isTutorialShown) return false;
        if (card->isCharacterA) {
            // When A is taken back, B moves up. With hero 4 at position 0 as A and hero 7 at
            // position 3 as B, tapping hero 4 leaves A as hero 7 at position 3 and B as -1, and
            // the card at position 3 gets the A mark.
            if (indexHeroB < 0) {
                indexHeroA = indexItemA = -1;
            } else {
                indexHeroA = indexHeroB;
                indexItemA = indexItemB;
                indexHeroB = indexItemB = -1;
                if (ChooseHeroItem* b = FindItemByIndexItem(indexItemA)) b->isCharacterA = true;
            }
            card->isCharacterA = false;
        } else {
            indexHeroB = indexItemB = -1;
        }
        // Removes the grey applied when the pair was complete. The partner evaluation then runs
        // for whichever hero is A now.
        ResetColorAllItem();
        if (NotChooseAnyCharacter()) UpdateUIWhenNotChooseAnyHero();
        else UpdateUIAllItemWhenChooseHeroA();
        if (s) s->ChangeIdle(card->indexItem);
        card->SetSiblingOld();
    } else {
        if (indexHeroA < 0) {
            indexHeroA = card->indexHero;
            indexItemA = card->indexItem;
            card->isCharacterA = true;
            UpdateUIAllItemWhenChooseHeroA();
        } else {
            indexHeroB = card->indexHero;
            indexItemB = card->indexItem;
            // The greying reads chooseCharacter, which this method does not write. Waiting for the
            // end of the frame lets the flag of the tapped card settle first.
            StartCoroutine(GreyAtEndOfFrame());
        }
        if (s) s->PlaySelectAnimation(card->indexItem);
        card->SetLastSibling();
    }
    // Runs after a choice and after a removal alike, so the button follows the pair in both
    // directions.
    StartCoroutine(ShowMergeButton());
    return true;
}

engine::Routine ChooseFighterMenu_Merge::GreyAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    for (auto& c : listFighterChoose)
        if (ChooseHeroItem* card = c.get(); card && !card->chooseCharacter) card->ChangeMaterialWhenChooseHero();
}

void ChooseFighterMenu_Merge::ResetColorAllItem() {
    for (auto& c : listFighterChoose)
        if (ChooseHeroItem* card = c.get()) card->ResetMaterial();
}

void ChooseFighterMenu_Merge::UpdateUIWhenNotChooseAnyHero() {
    for (auto& c : listFighterChoose)
        if (ChooseHeroItem* card = c.get()) {
            card->SetToDefaultScale();
            card->UpdateUIUnlockGroup();
        }
}

void ChooseFighterMenu_Merge::UpdateUIAllItemWhenChooseHeroA() {
    if (GlobalInfo::IsInTutorialBattle) return;
    auto all = [this](bool hasChoose, bool isFree) {
        for (auto& c : listFighterChoose)
            if (ChooseHeroItem* card = c.get()) card->UpdateUIGroupForMergeNew(hasChoose, isFree);
    };
    const GameRemoteConfig* rc = ChooseFighterMenu_Merge::RemoteConfig();
    // The level's partner rules count when the group was set by level with hero unlocking on. In
    // other cases, and when the level has no rule, all cards get the same flags.
    if (!(rc && rc->UnlockHero() && isLevelSetGroup)) return all(true, false);
    const GameData* data = GameData::I();
    const ConfigSetGroupFollowLevel* rules = ConfigDataManager::configSetGroupFollowLevel;
    const GroupFollowLevelRecord* rule = rules && data ? rules->GetRecord(data->GetStoryLevel()) : nullptr;
    if (!rule) return all(true, false);
    if (rule->isFreeAll) {
        // Every partner stays choosable; one without a fusion record still cannot be taken.
        const ConfigMergeHeroes* merges = ConfigDataManager::configMergeHeroes;
        // Hero A and the cards that have a result with it are left as they are. A missing merge
        // table counts as no result, so then every card but A is updated.
        for (auto& c : listFighterChoose)
            if (ChooseHeroItem* card = c.get(); card && card->indexHero != indexHeroA &&
                                                (!merges || merges->GetIndexConfigCharacterAfterMerge(indexHeroA, card->indexHero) < 0))
                card->UpdateUIGroupForMergeNew(true, true);
        return;
    }
    if (!rule->isCustomUnlock) return all(true, false);
    std::set<int> lock, notChoose;
    // Pairs have no direction: for the pair 3 and 7, hero 7 is collected when A is 3, and hero 3
    // when A is 7.
    auto partners = [this](const std::vector<CharacterUnlockFollowLevel>& pairs, std::set<int>& out) {
        for (const auto& pr : pairs) {
            if (pr.indexCharacterA == indexHeroA) out.insert(pr.indexCharacterB);
            else if (pr.indexCharacterB == indexHeroA) out.insert(pr.indexCharacterA);
        }
    };
    partners(rule->listCharacterLockWhenCustom, lock);
    partners(rule->listCharacterNotChooseWhenCustom, notChoose);
    if (lock.empty() && notChoose.empty()) return all(true, true);
    for (auto& c : listFighterChoose) {
        ChooseHeroItem* card = c.get();
        if (!card) continue;
        // The not-choose set is tested first, so it wins for a hero that appears in both sets.
        if (notChoose.count(card->indexHero)) card->UpdateUIGroupForMergeNew(false, false);
        else if (lock.count(card->indexHero)) card->UpdateUIGroupForMergeNew(true, false);
        else card->UpdateUIGroupForMergeNew(true, true);
    }
}

// This question also records its answer. The first call for a hero returns false, remembers it and
// raises its show count; later calls return true and leave the count alone.
bool ChooseFighterMenu_Merge::HasShowCharacterMerge(int indexHeroMerge) {
    if (std::find(listCharacterMergeHasShow.begin(), listCharacterMergeHasShow.end(), indexHeroMerge) !=
        listCharacterMergeHasShow.end())
        return true;
    listCharacterMergeHasShow.push_back(indexHeroMerge);
    if (GameData* data = GameData::I()) data->AddNumberCharacterShow(indexHeroMerge);
    return false;
}

engine::Routine ChooseFighterMenu_Merge::ShowMergeButton() {
    co_await engine::NextFrame();
    engine::Button* merge = buttonMerge.get();
    if (!merge) co_return;
    // Only a pair the fusion table knows can be merged.
    const bool show = HasMergeRecord();
    // The intro and the lock time start only when the button goes from hidden to shown. Changing
    // to another valid pair while it is visible does not restart them.
    if (show && !merge->gameObject()->activeSelf()) {
        merge->gameObject()->SetActive(true);
        if (engine::Animator* a = animatorButtonMerge.get()) a->Play("Button_Merge_Intro", true);
        mergeButtonReadyAt = engine::Time::time() + kMergeButtonIntro;
    } else if (!show) {
        merge->gameObject()->SetActive(false);
    }
}

void ChooseFighterMenu_Merge::OnClickMerge() {
    // Clicks during the intro are ignored. The pair is checked again because the button is updated
    // a frame after the choice changes.
    if (engine::Time::time() < mergeButtonReadyAt || !HasMergeRecord()) return;
    // Blocks a second click during the closing animation; ClickMergeButton enables the button
    // again after its wait.
    if (engine::Button* b = buttonMerge.get()) b->interactable = false;
    StartCoroutine(ClickMergeButton());
}

engine::Routine ChooseFighterMenu_Merge::ClickMergeButton() {
    if (AudioManager* a = AudioManager::I()) a->PlaySound(MenuSoundIndex::CLICK);
    // The cards are looked up before the wait, so a later change of the indices does not alter the
    // pair that is passed on. The references are read again after it.
    engine::Ref<ChooseHeroItem> a(FindItemByIndexItem(indexItemA));
    engine::Ref<ChooseHeroItem> b(FindItemByIndexItem(indexItemB));
    if (FighterShowcase* s = ChooseFighterMenu_Merge::Showcase()) s->SetIndexItem(indexItemA, indexItemB);
    if (engine::Animator* anim = animatorPopup.get()) anim->Play("ChooseFighterMenuNew_Out", true);
    co_await engine::WaitForSeconds(kMergePushDelay);
    if (engine::Button* button = buttonMerge.get()) button->interactable = true;
    CanvasManager::Push(GlobalInfo::UIMergeMenu, {a.get(), b.get()});
    Pop();
}

void ChooseFighterMenu_Merge::ActionWhenTRyHeroNew(int idTryHeroNew) {
    // The flag is set at once, before the coroutine has looked up the trial record.
    hasUseTryHero = true;
    StartCoroutine(PushMergeMenuWhenTryHeroNew(idTryHeroNew));
}

engine::Routine ChooseFighterMenu_Merge::PushMergeMenuWhenTryHeroNew(int id) {
    const ConfigTryHeroNew* tries = ConfigDataManager::configTryHeroNew;
    // The id is used as an index into the records. Outside the range the coroutine logs it and
    // ends, and this menu stays open.
    const TryHeroNewRecord* t = tries && id >= 0 && id < static_cast<int>(tries->records.size())
                                    ? &tries->records[static_cast<size_t>(id)]
                                    : nullptr;
    if (!t) {
        engine::Debug::Log("ChooseFighterMenu_Merge: no trial record " + std::to_string(id));
        co_return;
    }
    // Prefers a card already in the row. The result is null when a copy is needed but card 0 or
    // the hero's record is missing.
    auto cardFor = [this](int hero, int slot) -> ChooseHeroItem* {
        if (ChooseHeroItem* c = GetItemByIndexHero(hero)) return c;
        ChooseHeroItem* first = FindItemByIndexItem(0);
        const CharacterForMergeRecord* record = CardOf(hero);
        if (!first || !record) return nullptr;
        // A hidden copy of card 0 stands for the hero the row does not show.
        auto copy = engine::Instantiate(first->gameObject(), first->gameObject()->parent());
        copy->SetActive(false);
        ChooseHeroItem* c = copy->GetComponent<ChooseHeroItem>();
        c->Init(*record);
        // The copy would otherwise keep the position of card 0. It is not added to
        // listFighterChoose, so the position and hero searches do not find it.
        c->indexItem = slot;
        if (const ConfigFighterRecord* fighter = FighterOf(configFighter, hero))
            if (FighterShowcase* s = ChooseFighterMenu_Merge::Showcase()) s->UpdateCharacter(slot, *record, *fighter);
        return c;
    };
    engine::Ref<ChooseHeroItem> a(cardFor(t->indexCharacterA, 8));
    engine::Ref<ChooseHeroItem> b(cardFor(t->indexCharacterB, 9));
    // A row card keeps its own slot; 8 and 9 serve heroes outside the row. If A stands at position
    // 3 and B is not shown, the showcase gets 3 and 9.
    if (FighterShowcase* s = ChooseFighterMenu_Merge::Showcase()) s->SetIndexItem(a ? a->indexItem : 8, b ? b->indexItem : 9);
    if (engine::Animator* anim = animatorPopup.get()) anim->Play("ChooseFighterMenuNew_Out", true);
    co_await engine::WaitForSeconds(kMergePushDelay);
    CanvasManager::Push(GlobalInfo::UIMergeMenu, {a.get(), b.get()});
    Pop();
}

// Looks up a UI element by field name. The two card lists need an index within range, single
// buttons need a negative one; an unknown name or a wrong kind of index gives null.
engine::Component* ChooseFighterMenu_Merge::UiField(std::string_view name, int index) {
    auto at = [index](std::vector<engine::Ref<ChooseHeroItem>>& list) -> engine::Component* {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get() : nullptr;
    };
    if (name == "listFighterChoose") return at(listFighterChoose);
    if (name == "listFighterNew") return at(listFighterNew);
    if (index >= 0) return nullptr;
    if (name == "buttonMerge") return buttonMerge.get();
    if (name == "buttonSetting") return buttonSetting.get();
    if (name == "ButtonDailyReward") return ButtonDailyReward.get();
    if (name == "ButtonEventSeason") return ButtonEventSeason.get();
    if (name == "buttonTournament") return buttonTournament.get();
    if (name == "buttonEventChristmasEndless") return buttonEventChristmasEndless.get();
    if (name == "buttonBackInTournament") return buttonBackInTournament.get();
    return nullptr;
}
