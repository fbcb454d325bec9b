// Remove-ads offers, hero, daily and merge packs, cash offers, the ultimate-fusion pack and purchase
// counts.
#include "engine/core/Debug.h"
#include "state/AnalyticsHooks.h"
#include "state/GameData.h"
#include "state/GameDataInternal.h"

#include <algorithm>

using gamedata_detail::At;
using gamedata_detail::InRange;
using gamedata_detail::SatAdd;

namespace {

// Stores `value` at `index`; false (logged) outside the list.
template <typename T>
bool SetAt(std::vector<T>& list, int index, T value, const char* what) {
    // The test has to come before the cast to size_t below: a negative index would become a huge
    // subscript there.
    if (!InRange(list, index)) {
        engine::Debug::LogWarningf("{}: no entry {}", what, index);
        return false;
    }
    // Assigning through the subscript also suits the flag lists, since std::vector<bool> hands out
    // a proxy that a T& could not bind to.
    list[static_cast<size_t>(index)] = value;
    return true;
}

}  // namespace

// ---- Remove-ads offers ----

GameData::RemoveAdsOfferProgress* GameData::GetRemoveAdsOffer(const std::string& offerName) {
    // The result points into mData.RemoveAdsProgress, so it goes stale once that list grows or is
    // replaced, as a load can do. With duplicate names the first entry wins.
    for (auto& offer : mData.RemoveAdsProgress)
        if (offer.OfferName == offerName) return &offer;
    return nullptr;
}

// x is the current count and y the total. An unknown name gives 0 and 0, so check y before
// dividing by it.
engine::Vector2 GameData::GetRemoveAdsOfferProgress(const std::string& offerName) const {
    for (const auto& offer : mData.RemoveAdsProgress)
        if (offer.OfferName == offerName)
            return {static_cast<float>(offer.CurNumToActive), static_cast<float>(offer.TotalNumToActive)};
    return {0.f, 0.f};
}

bool GameData::IsRemoveAdsOfferActive(const std::string& offerName) const {
    for (const auto& offer : mData.RemoveAdsProgress)
        if (offer.OfferName == offerName) return offer.IsActive;
    return false;
}

void GameData::SetRemoveAdsOfferProrgess(const std::string& offerName) {
    RemoveAdsOfferProgress* offer = GetRemoveAdsOffer(offerName);
    // An offer that is already active collects no further steps; counting resumes after
    // UseRemoveAdsOffer has ended it.
    if (!offer || offer->IsActive) return;
    offer->CurNumToActive = SatAdd(offer->CurNumToActive, 1);
    // ">=" so a count a damaged file left above its total still activates.
    if (offer->CurNumToActive >= offer->TotalNumToActive) {
        // Active offers form a queue in which Priority 0 is the one being used up. A new one joins
        // at the back: with two others active, at 0 and 1, it gets 2.
        int othersActive = 0;
        for (const auto& other : mData.RemoveAdsProgress)
            if (&other != offer && other.IsActive) ++othersActive;
        // Starting again from zero means the offer must be earned in full once more after it ends.
        offer->CurNumToActive = 0;
        offer->IsActive = true;
        offer->NumLeftToDeactive = kRemoveAdsOfferBattles;
        offer->Priority = othersActive;
        const bool isOffer2 = offerName == "RemoveAdsOffer2";
        // UseRemoveAdsOffer leaves this flag set when the offer runs out, so it outlasts IsActive.
        if (isOffer2) mData.IsBuyRemoveAdsOffer2 = true;
        if (AnalyticsHooks::TrackRemoveAds) AnalyticsHooks::TrackRemoveAds(isOffer2);
    }
    MarkChanged();
}

void GameData::UseRemoveAdsOffer() {
    auto& offers = mData.RemoveAdsProgress;
    // One call uses up one battle of the offer at the front; those behind it keep their full count
    // until they move up. With nobody at Priority 0 the call changes nothing.
    auto head = std::find_if(offers.begin(), offers.end(), [](const RemoveAdsOfferProgress& o) { return o.Priority == 0; });
    if (head == offers.end()) return;
    // The count before the subtraction decides the end: from 2 it drops to 1 and the offer stays,
    // from 1 it drops to 0 and the offer ends.
    const int left = head->NumLeftToDeactive;
    head->NumLeftToDeactive = SatAdd(left, -1);
    // "<= 1" so an offer a damaged file left without battles still ends.
    if (left <= 1) {
        head->IsActive = false;
        head->Priority = -1;
        // Everyone behind moves up one place, so 1 and 2 become 0 and 1 and the next call finds a
        // new front. Without this step no offer would hold 0 and the waiting ones would be stuck.
        for (auto& other : offers)
            if (&other != &*head && other.IsActive) other.Priority = std::max(0, other.Priority - 1);
    }
    // This flag lies outside mData and so is not saved with the record.
    HasUseRemoveAdsOffer = true;
    MarkChanged();
}

// ---- Hero packs ----

bool GameData::IsActivePack(int index) const { return At(mData.listIsActivePack, index, false); }

// Activation is one-way here, and a rejected index leaves the record unmarked.
void GameData::ActivePack(int index) {
    if (SetAt(mData.listIsActivePack, index, true, "ActivePack")) MarkChanged();
}

bool GameData::IsActiveAllPack() const {
    const auto& packs = mData.listIsActivePack;
    // An empty list counts as all active, because all_of is true when there is nothing to test.
    return std::all_of(packs.begin(), packs.end(), [](bool active) { return active; });
}

int GameData::GetProgressAdsPack(int index) const { return At(mData.listAdsPack, index, 0); }

// The value replaces the stored one, so pass the new total and not an increment.
void GameData::SetProgressAdsPack(int index, int value) {
    if (SetAt(mData.listAdsPack, index, value, "SetProgressAdsPack")) MarkChanged();
}

void GameData::SetIndexPackCurrent(int value) {
    // Stored as given; the next load puts anything outside -1 to numberPack - 1 back to -1.
    mData.indexPackCurrent = value;
    MarkChanged();
}

// ---- Daily packs and cash offers ----

bool GameData::IsActiveDailyPack(int index) const { return At(mData.listIsActiveDailyPack, index, false); }

void GameData::ActiveDailyPack(int index) {
    if (SetAt(mData.listIsActiveDailyPack, index, true, "ActiveDailyPack")) MarkChanged();
}

int GameData::GetProgressAdsDailyPack(int index) const { return At(mData.listAdsDailyPack, index, 0); }

void GameData::SetProgressAdsDailyPack(int index, int value) {
    if (SetAt(mData.listAdsDailyPack, index, value, "SetProgressAdsDailyPack")) MarkChanged();
}

// This list and listHasFirstClaimCashPack are both padded to numberCashOffer on load, so one index
// serves both.
int GameData::GetProgressAdsCashOffer(int index) const { return At(mData.listAdsCashOffer, index, 0); }

void GameData::SetProgressAdsCashOffer(int index, int value) {
    if (SetAt(mData.listAdsCashOffer, index, value, "SetProgressAdsCashOffer")) MarkChanged();
}

bool GameData::GetHasFirstClaimCashPack(int index) const { return At(mData.listHasFirstClaimCashPack, index, false); }

void GameData::SetHasFirstClaimCashPack(int index, bool value) {
    if (SetAt(mData.listHasFirstClaimCashPack, index, value, "SetHasFirstClaimCashPack")) MarkChanged();
}

// ---- Merge packs ----

int GameData::GetAmountSpendToUsePackMerge(int index) const { return At(mData.listAmountSpendToUsePackMerge, index, 0); }

void GameData::SetAmountSpendToUsePackMerge(int index, int amount) {
    if (SetAt(mData.listAmountSpendToUsePackMerge, index, amount, "SetAmountSpendToUsePackMerge")) MarkChanged();
}

void GameData::AddAmountSpendToUsePackMerge(int index) {
    // A bad index reads as 0 and yields 1 here, but SetAt then refuses to store it.
    const int next = SatAdd(GetAmountSpendToUsePackMerge(index), 1);
    if (SetAt(mData.listAmountSpendToUsePackMerge, index, next, "AddAmountSpendToUsePackMerge")) MarkChanged();
}

// ---- Heroes-pack popup ----

bool GameData::IsShowHeroesPackPopup(bool& isFreeReward) {
    const int p = mData.StoryModeProgress;
    isFreeReward = p == 6;
    // True at levels 6, 11, 16 and so on, until shown. The p >= 6 test is needed because (1 - 6) %
    // 5 is also 0. The lookup comes last since it can add an entry, which other levels should not
    // get.
    return p >= 6 && (p - 6) % 5 == 0 && !GetHeroesPackProgress(p);
}

bool GameData::GetHeroesPackProgress(int storyLevel) {
    if (const bool* shown = mData.HeroesPackProgress.Find(storyLevel)) return *shown;
    // A first query stores an entry and marks the record changed, which is why this getter is not
    // const.
    mData.HeroesPackProgress.Add(storyLevel, false);
    MarkChanged();
    return false;
}

void GameData::SetHeroesPackProgress() {
    // The mark goes to the current story level, so call this before the progress moves past the
    // level whose popup was shown.
    mData.HeroesPackProgress[mData.StoryModeProgress] = true;
    MarkChanged();
}

// ---- Ultimate-fusion pack ----

void GameData::SetDateStartSetShowUltimateFusionPack(int dayOfYear) {
    mData.dateStartSetShowUltimateFusionPack = dayOfYear;
    MarkChanged();
}

void GameData::SetDateFirstShowUltimateFusionPack(int dayOfYear) {
    mData.dateFirstShowUltimateFusionPack = dayOfYear;
    MarkChanged();
}

void GameData::SetHasUnlockAllFighterFusion(bool value) {
    mData.hasUnlockAllFighterFusion = value;
    MarkChanged();
}

void GameData::SetNumberAdsUnlockUltimateFusionPack(int value) {
    // The member's spelling is also its key in the saved file, through GD_FIELD; renaming it would
    // lose the stored value.
    mData.numberAdsUnlockUltimatefusionPack = value;
    MarkChanged();
}

// ---- Purchases ----

int GameData::GetPurchaseTime(const std::string& packName) const {
    // Unlike GetHeroesPackProgress, a miss adds nothing and simply reads as 0.
    const int* count = mData.PurchaseData.Find(packName);
    return count ? *count : 0;
}

void GameData::PurchasePackage(const std::string& packName) {
    int& count = mData.PurchaseData[packName];
    count = SatAdd(count, 1);
    MarkChanged();
}
