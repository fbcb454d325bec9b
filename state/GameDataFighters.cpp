// Fighters, skins, the hub's presentation and trial flags, advert unlocks, the selection and the
// hero cards.
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "engine/core/Debug.h"
#include "state/GameData.h"
#include "state/GameDataInternal.h"

#include <algorithm>

using gamedata_detail::At;
using gamedata_detail::FighterRecord;
using gamedata_detail::InRange;
using gamedata_detail::SatAdd;

namespace {

// A missing record counts as having no skins, so callers can pass the result of FighterRecord
// unchecked.
int SkinCount(const ConfigFighterRecord* r) { return r ? static_cast<int>(r->skinItems.size()) : 0; }

}  // namespace

// ---- Entries ----

CharacterSaveInfo* GameData::FindCharacterProgress(int id) {
    // The index maps an id to a position, not to an address, so it stays valid when the vector
    // grows. Code that adds, removes or reorders entries has to keep the two in step.
    auto it = mCharacterIndex.find(id);
    return it == mCharacterIndex.end() ? nullptr : &mData.CharacterProgress[it->second];
}

const CharacterSaveInfo* GameData::FindCharacterProgress(int id) const {
    auto it = mCharacterIndex.find(id);
    return it == mCharacterIndex.end() ? nullptr : &mData.CharacterProgress[it->second];
}

// Finds or creates. The pointer leads into a vector, so creating another entry can invalidate it;
// do not hold it across a call for a different id.
CharacterSaveInfo* GameData::GetCharacterProgress(int id) {
    if (CharacterSaveInfo* e = FindCharacterProgress(id)) return e;
    // Entries are made for fighters of the table only, so a stray id never grows the record.
    if (!FighterRecord(id)) return nullptr;
    mData.CharacterProgress.emplace_back(id);
    // The new entry is the last one, so its position is the size after the insertion minus one.
    mCharacterIndex[id] = mData.CharacterProgress.size() - 1;
    MarkChanged();
    return &mData.CharacterProgress.back();
}

bool GameData::IsUnlockedFighter(int id) const {
    const CharacterSaveInfo* e = FindCharacterProgress(id);
    return e && e->IsUnlock;
}

bool GameData::IsCharacterFree(int id) const {
    const CharacterSaveInfo* e = FindCharacterProgress(id);
    return e && e->IsFree;
}

bool GameData::UnlockFighter(int id, int skinIndex, const std::string& reason, bool hasChangeSkin) {
    const ConfigFighterRecord* r = FighterRecord(id);
    if (!r) return false;
    // Cannot be null here, because the id was just found in the table. LockFighter relies on the
    // same order.
    CharacterSaveInfo* e = GetCharacterProgress(id);
    if (e->IsUnlock) return false;
    e->IsUnlock = true;
    // The skin list has to cover the record's skins before UnlockSkin below looks for its slot.
    e->AddStatusSkin(SkinCount(r));
    // These two texts are logic and not just labels: they set the flag without which LockFighter
    // refuses. Changing them here or at a caller changes which fighters can be locked again.
    if (reason == "free" || reason == "Free When Change RemoteConfig") e->IsFree = true;
    UnlockSkin(id, skinIndex, reason, hasChangeSkin);
    MarkChanged();
    // Fired last, so listeners see the fighter with its skin and flags already set.
    EventOnCharacterUnlocked.Invoke();
    return true;
}

bool GameData::LockFighter(int id, const std::string&) {
    if (!FighterRecord(id)) return false;
    CharacterSaveInfo* e = GetCharacterProgress(id);
    // Only a fighter that was given for free can be taken back. One unlocked for another reason,
    // such as "ads", stays.
    if (!e->IsUnlock || !e->IsFree) return false;
    e->IsUnlock = false;
    e->IsFree = false;
    MarkChanged();
    return true;
}

int GameData::GetLevelFighter(int, int) const { return 1; }

int GameData::GetNumberFighterFusionUnlock() {
    const ConfigFighter* table = ConfigDataManager::configFighter;
    if (!table) return 0;
    int count = 0;
    for (const auto& r : table->records) {
        if (!r.isCharacterMerge) continue;
        // Creates the entry of a fusion fighter that has none yet, which is why this count is not
        // const and can mark the record as changed.
        const CharacterSaveInfo* e = GetCharacterProgress(r.id);
        if (e && e->IsUnlock) ++count;
    }
    return count;
}

// ---- Skins ----

void GameData::UnlockSkin(int id, int index, const std::string&, bool hasChangeSkin) {
    CharacterSaveInfo* e = FindCharacterProgress(id);
    if (!e) return;
    // An entry saved before the fighter gained skins catches up with its record first.
    const int count = SkinCount(FighterRecord(id));
    // With 2 saved statuses, 4 skins in the record and index 3, the list is extended first. An
    // index beyond the record's skins does not extend it.
    if (index >= static_cast<int>(e->StatusSkin().size()) && index < count) e->AddStatusSkin(count);
    if (!e->UnlockSkin(index, hasChangeSkin)) {
        engine::Debug::LogWarningf("UnlockSkin: fighter {} has no skin {}", id, index);
        return;
    }
    MarkChanged();
}

bool GameData::IsUnlockSkin(int id, int skin) const {
    const CharacterSaveInfo* e = FindCharacterProgress(id);
    // With fewer than two skins the answer is false for every index, even for a fighter that is
    // unlocked.
    if (!e || e->StatusSkin().size() < 2) return false;
    return e->IsUnlockSkin(skin);
}

int GameData::GetCharacterSkin(int id) {
    CharacterSaveInfo* e = FindCharacterProgress(id);
    if (!e) return 0;
    // The upper bound is kept at 0 or more because clamp needs its bounds in order; a fighter
    // without skins would otherwise give -1. A saved skin of 5 with 3 skins in the record becomes
    // 2.
    const int last = std::max(0, SkinCount(FighterRecord(id)) - 1);
    e->CurrentSkin = std::clamp(e->CurrentSkin, 0, last);
    return e->CurrentSkin;
}

void GameData::SetCharacterSkin(int id, int skin) {
    CharacterSaveInfo* e = FindCharacterProgress(id);
    // Only an unlocked skin can be chosen this way; any other request is ignored without a
    // message.
    if (!e || !e->IsUnlockSkin(skin)) return;
    e->CurrentSkin = skin;
    MarkChanged();
}

void GameData::SetCharacterSkinDontSetUnlock(int id, int indexSkin) {
    CharacterSaveInfo* e = FindCharacterProgress(id);
    if (!e) return;
    // Stores the skin without asking whether it is unlocked or exists. GetCharacterSkin brings the
    // value into range when it is read.
    e->CurrentSkin = indexSkin;
    MarkChanged();
}

const std::vector<bool>* GameData::GetListStatusSkin(int id) const {
    const CharacterSaveInfo* e = FindCharacterProgress(id);
    return e ? &e->StatusSkin() : nullptr;
}

bool GameData::IsCharacterSkinNoel(int id) const {
    const CharacterSaveInfo* e = FindCharacterProgress(id);
    const ConfigFighterRecord* r = FighterRecord(id);
    if (!e || !r) return false;
    // Uses the stored skin directly, without the clamping of GetCharacterSkin, so the result has
    // to be tested for null.
    const SkinItem* skin = r->GetDataSkin(e->CurrentSkin);
    return skin && skin->IsEventSkin;
}

bool GameData::ChangeNoelSkinToDefault() {
    const ConfigFighter* table = ConfigDataManager::configFighter;
    if (!table) return false;
    bool any = false;
    for (const auto& r : table->records) {
        // Fighters with this price type keep their event skin.
        if (r.price_type == CurrencyType::RANDOM_ADS) continue;
        const SkinItem* skin = r.GetDataSkin(GetCharacterSkin(r.id));
        if (skin && skin->IsEventSkin) {
            SetCharacterSkin(r.id, 0);
            any = true;
        }
    }
    return any;
}

// ---- Hub presentation, trial and adverts ----

int GameData::GetNumberCharacterShow(int id) const {
    // An id that is no longer in the table reads as 0 even if the record still holds an entry for
    // it.
    if (!FighterRecord(id)) return 0;
    const CharacterSaveInfo* e = FindCharacterProgress(id);
    return e ? e->NumberShowInMain : 0;
}

void GameData::AddNumberCharacterShow(int id) {
    CharacterSaveInfo* e = GetCharacterProgress(id);
    if (!e) return;
    e->NumberShowInMain = SatAdd(e->NumberShowInMain, 1);
    MarkChanged();
    // Saved at once instead of only being marked.
    Save();
}

bool GameData::IsTryHeroNew(int id) const {
    if (!FighterRecord(id)) return false;
    const CharacterSaveInfo* e = FindCharacterProgress(id);
    return e && e->IsTry;
}

void GameData::SetIsTryHeroNew(int id, bool value) {
    CharacterSaveInfo* e = GetCharacterProgress(id);
    if (!e) return;
    e->IsTry = value;
    MarkChanged();
}

bool GameData::AddAdsUnlockFighterProgress(int id, int indexSkin, const std::string&, bool hasClaim,
                                           const std::function<void()>&) {
    // A first advert creates the counter at 0. Counting happens before the table is consulted, so
    // progress is kept even for an id without a record.
    int& count = mData.AdsUnlockProgress[id];
    count = SatAdd(count, 1);
    // The value is copied because count refers into the saved dictionary; the test below then does
    // not depend on that reference.
    const int watched = count;
    MarkChanged();
    // Saved before any unlocking, so the advert just watched is already stored when the reward is
    // handled.
    Save();
    const ConfigFighterRecord* r = FighterRecord(id);
    // With an unlock_price of 3, the first two calls return false and the third returns true. True
    // means that the price is met, not that this call unlocked the fighter: without hasClaim the
    // caller still has to do that.
    if (!r || watched < r->unlock_price) return false;
    if (hasClaim) UnlockFighter(id, indexSkin, "ads", false);
    return true;
}

int GameData::GetAdsUnlockFighterProgress(int id) const {
    const int* count = mData.AdsUnlockProgress.Find(id);
    return count ? *count : 0;
}

bool GameData::HasShowTryHeroNewPopup(int level) const {
    const auto& list = mData.listLevelShowTryHeroNewPopup;
    return std::find(list.begin(), list.end(), level) != list.end();
}

void GameData::SetHasShowTryHeroNewPopup(int level) {
    // Appended without looking for duplicates; a repeated level does not change what
    // HasShowTryHeroNewPopup answers.
    mData.listLevelShowTryHeroNewPopup.push_back(level);
    MarkChanged();
}

// ---- Selection ----

void GameData::SetLastSelectFighter(const std::vector<int>& newData) {
    auto& stored = mData.LastSelectFighters;
    // The stored selection keeps its length. With two stored slots, {5} replaces only the first,
    // and a third value in newData is dropped.
    std::copy_n(newData.begin(), std::min(newData.size(), stored.size()), stored.begin());
    MarkChanged();
}

// ---- Hero cards ----

bool GameData::IsUnlockHeroForMerge(int index) const { return At(mData.listUnlockHeroForMerge, index, false); }

void GameData::SetUnlockHeroForMerge(int index, bool value) {
    if (!InRange(mData.listUnlockHeroForMerge, index)) {
        engine::Debug::LogWarningf("SetUnlockHeroForMerge: no card {}", index);
        return;
    }
    mData.listUnlockHeroForMerge[static_cast<size_t>(index)] = value;
    MarkChanged();
}

int GameData::GetPriceSpendUnlockHeroForMerge(int index) const {
    return At(mData.listPriceSpendUnlockHeroForMerge, index, 0);
}

void GameData::SetPriceSpendUnlockHeroForMerge(int index, int priceSpend, const std::function<void()>& actionWhenUnlockHero) {
    auto& paid = mData.listPriceSpendUnlockHeroForMerge;
    if (!InRange(paid, index)) {
        engine::Debug::LogWarningf("SetPriceSpendUnlockHeroForMerge: no card {}", index);
        return;
    }
    int& total = paid[static_cast<size_t>(index)];
    // priceSpend is one payment that is added to the total, not the new total. For an amountUnlock
    // of 100, payments of 60 and 40 unlock the card on the second call.
    total = SatAdd(total, priceSpend);
    MarkChanged();
    const ConfigCharacterForMerge* cards = ConfigDataManager::configCharacterForMerge;
    // Without a matching card the payment stays recorded, but nothing is unlocked and the callback
    // does not run.
    if (!cards || !InRange(cards->records, index)) return;
    if (total >= cards->records[static_cast<size_t>(index)].amountUnlock) {
        SetUnlockHeroForMerge(index, true);
        if (actionWhenUnlockHero) actionWhenUnlockHero();
    }
}

int GameData::GetPriceSpendUnlockHeroBForMerge(int indexA, int indexB) const {
    const long long n = lenghtListHeroForMerge;
    // The pairs lie row by row in one flat list: with n = 10, pair (2, 3) is at 23. Both indices
    // are tested separately because (0, 13) would land on 13, the place of pair (1, 3).
    if (indexA < 0 || indexB < 0 || indexA >= n || indexB >= n) return 0;
    return At(mData.listPriceSpendUnlockHeroBForMerge, indexA * n + indexB, 0);
}

void GameData::SetPriceSpendUnlockHeroBForMerge(int indexA, int indexB, int priceSpend,
                                                const std::function<void()>& actionWhenUnlockHero) {
    // A 64-bit n makes the products below 64-bit as well, so they cannot overflow an int.
    const long long n = lenghtListHeroForMerge;
    auto& pairs = mData.listPriceSpendUnlockHeroBForMerge;
    if (indexA < 0 || indexB < 0 || indexA >= n || indexB >= n || !InRange(pairs, indexA * n + indexB)) {
        engine::Debug::LogWarningf("SetPriceSpendUnlockHeroBForMerge: no pair {} {}", indexA, indexB);
        return;
    }
    int& total = pairs[static_cast<size_t>(indexA * n + indexB)];
    total = SatAdd(total, priceSpend);
    MarkChanged();
    // No flag is stored for a pair: whether it is unlocked is worked out from the amount paid, so
    // the payment has to be added first. Each further payment after that runs the callback again.
    if (IsUnlockHeroB(indexA, indexB) && actionWhenUnlockHero) actionWhenUnlockHero();
}

bool GameData::IsUnlockHeroB(int indexA, int indexB) const {
    const ConfigCharacterForMerge* cards = ConfigDataManager::configCharacterForMerge;
    const CharacterForMergeRecord* card = cards ? cards->GetRecord(indexA) : nullptr;
    // A pair without a configured price counts as locked, whatever has been paid for it.
    if (!card || !InRange(card->listUnlockHeroB, indexB)) return false;
    return GetPriceSpendUnlockHeroBForMerge(indexA, indexB) >= card->listUnlockHeroB[static_cast<size_t>(indexB)].amountUnlock;
}

void GameData::ConvertListPriceSpendUnlockHeroBForMerge() {
    // Rebuilt from scratch, so calling it again never grows the view.
    listPriceSpendUnlockHeroBForMerge.clear();
    const long long n = lenghtListHeroForMerge;
    for (long long a = 0; a < n; ++a) {
        // Each row starts with n zeros and the fallback is 0, so the view is always n by n, even
        // if the saved list is shorter. It is a copy: later payments do not show in it until this
        // runs again.
        std::vector<int> row(static_cast<size_t>(n), 0);
        for (long long b = 0; b < n; ++b) row[static_cast<size_t>(b)] = At(mData.listPriceSpendUnlockHeroBForMerge, a * n + b, 0);
        listPriceSpendUnlockHeroBForMerge.push_back(std::move(row));
    }
}

bool GameData::CharacterHasShowNewIcon(int index) const { return At(mData.listHasShowIconNew, index, false); }

void GameData::SetCharacterHasShowNewIcon(int index, bool value) {
    // The list is not extended here; an index outside it is reported and the record stays
    // unmarked.
    if (!InRange(mData.listHasShowIconNew, index)) {
        engine::Debug::LogWarningf("SetCharacterHasShowNewIcon: no card {}", index);
        return;
    }
    mData.listHasShowIconNew[static_cast<size_t>(index)] = value;
    MarkChanged();
}

void GameData::SetUseUnlockAllCharacter(bool value) {
    mData.useUnlockAllCharacter = value;
    MarkChanged();
}
