// The stored record, its load (with the steps that bring it up to date with the tables) and save.
#include "state/GameData.h"

#include "data/ConfigBattlePassNew.h"
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigEventChristmasEndless.h"
#include "data/ConfigEventSeason.h"
#include "data/ConfigFighter.h"
#include "data/ConfigPackMerge.h"
#include "data/TableHooks.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "foundation/SaveGameManager.h"
#include "state/GlobalInfo.h"

#include <cstdio>
#include <optional>

const engine::FieldTable<GameData::RemoveAdsOfferProgress>& GameData::RemoveAdsOfferProgress::Fields() {
    using R = RemoveAdsOfferProgress;
    static const engine::FieldTable<R> t{
        engine::F("OfferName", &R::OfferName),   engine::F("CurNumToActive", &R::CurNumToActive),
        engine::F("TotalNumToActive", &R::TotalNumToActive), engine::F("IsActive", &R::IsActive),
        engine::F("Priority", &R::Priority),     engine::F("NumLeftToDeactive", &R::NumLeftToDeactive),
    };
    return t;
}

#define GD_FIELD(name) engine::F(#name, &GameData::SaveGameData::name)

const engine::FieldTable<GameData::SaveGameData>& GameData::SaveGameData::Fields() {
    // The stored key order; never reorder or rename.
    static const engine::FieldTable<SaveGameData> t{
        GD_FIELD(SaveVersion),
        GD_FIELD(StoryModeProgress),
        GD_FIELD(MatchCount),
        GD_FIELD(MatchEventCount),
        GD_FIELD(MatchRecord),
        GD_FIELD(WinRecord),
        GD_FIELD(LostRecord),
        GD_FIELD(IsDoneTutorialBattle),
        GD_FIELD(SoftCurrency),
        GD_FIELD(EventCurrency),
        GD_FIELD(PlayerName),
        GD_FIELD(CharacterProgress),
        GD_FIELD(LastSelectFighters),
        GD_FIELD(AdsUnlockProgress),
        GD_FIELD(BoosterNum),
        GD_FIELD(hasShowFreeBooster),
        GD_FIELD(BossEventProgress),
        GD_FIELD(BossEventRewardCount),
        GD_FIELD(HeroesPackProgress),
        GD_FIELD(EventSeasonCandyReward),
        GD_FIELD(EventSeasonAdsReward),
        GD_FIELD(hasShowTutorialBattlePass),
        GD_FIELD(numberAdsGetToken),
        GD_FIELD(IsUpdateNextStage),
        GD_FIELD(TournamentCurStage),
        GD_FIELD(TournamentCharStage1),
        GD_FIELD(TournamentCharStage2),
        GD_FIELD(TournamentCharStage3),
        GD_FIELD(TournamentTrophyNum),
        GD_FIELD(TournamentBoxNum),
        GD_FIELD(CurrentGameMode),
        GD_FIELD(ModeDifficult),
        GD_FIELD(SoundVolumeStatus),
        GD_FIELD(MusicVolumeStatus),
        GD_FIELD(VibrationStatus),
        GD_FIELD(IsShowRate),
        GD_FIELD(IsShowRateAgain),
        GD_FIELD(IsBuyRemoveAdsOffer2),
        GD_FIELD(RemoveAdsProgress),
        GD_FIELD(PurchaseData),
        GD_FIELD(listIsActivePack),
        GD_FIELD(listAdsPack),
        GD_FIELD(indexPackCurrent),
        GD_FIELD(hasShowNotifyTournament),
        GD_FIELD(listIsActiveDailyPack),
        GD_FIELD(listAdsDailyPack),
        GD_FIELD(listAdsCashOffer),
        GD_FIELD(listHasFirstClaimCashPack),
        GD_FIELD(numberWin),
        GD_FIELD(hasShowTutorialMainMenuMerge),
        GD_FIELD(indexCurrentBossEvent),
        GD_FIELD(indexSkinCurrentBossEvent),
        GD_FIELD(listUnlockHeroForMerge),
        GD_FIELD(listPriceSpendUnlockHeroForMerge),
        GD_FIELD(listPriceSpendUnlockHeroBForMerge),
        GD_FIELD(listHasShowIconNew),
        GD_FIELD(listAmountSpendToUsePackMerge),
        GD_FIELD(useUnlockAllCharacter),
        GD_FIELD(indexSkinBossPre),
        GD_FIELD(indexSkinBossNext),
        GD_FIELD(levelBossPre),
        GD_FIELD(levelBossNext),
        GD_FIELD(dateStartSetShowUltimateFusionPack),
        GD_FIELD(hasUnlockAllFighterFusion),
        GD_FIELD(numberAdsUnlockUltimatefusionPack),
        GD_FIELD(dateFirstShowUltimateFusionPack),
        GD_FIELD(hasShowSegmentAdsIs),
        GD_FIELD(numberStartShowAdsInter),
        GD_FIELD(listLevelShowTryHeroNewPopup),
        GD_FIELD(listSpendEventChirstmasEndless),
        GD_FIELD(indexLevelInserBossPre),
        GD_FIELD(indexLevelBoss),
        GD_FIELD(hasSetBossBigStart),
        GD_FIELD(dateStartTournament),
        GD_FIELD(dateEndTournament),
        GD_FIELD(numberPlayTournament),
        GD_FIELD(hasUnlockTournament),
        GD_FIELD(battlePassNewVipHasClaim),
        GD_FIELD(battlePassNewFreeHasClaim),
        GD_FIELD(hasUseVipBattlePassNew),
        GD_FIELD(numberAdsUnlockVip),
        GD_FIELD(listIndexCharacterChangeReward),
        GD_FIELD(nodeCurrent),
    };
    return t;
}

#undef GD_FIELD

namespace {

// Cut or padded to exactly `length`.
template <typename T>
void SizeTo(std::vector<T>& list, size_t length, const T& fill) {
    list.resize(length, fill);
}

// Extended at the end, never shortened.
template <typename T>
void PadTo(std::vector<T>& list, size_t length, const T& fill) {
    if (list.size() < length) list.resize(length, fill);
}

size_t RowsOf(const auto* table) { return table ? table->records.size() : 0; }

}  // namespace

engine::Json GameData::GetData() { return engine::ToJson(mData); }

void GameData::SetData(const std::string& data) {
    SaveGameData record;
    std::optional<engine::Json> stored;
    if (!data.empty()) {
        stored = engine::ParseJson(data);
        if (!stored || !stored->is_object()) throw LoadError("the stored SaveGameData is not a JSON object");
        engine::ReadErrors errs;
        engine::FromJson(*stored, record, &errs);
        // Unknown bracket statuses keep their default; they are reported here, not by a table loader.
        const auto enumWarnings = TakeEnumWarnings();
        if (!errs.empty() || !enumWarnings.empty())
            engine::Debug::LogWarningf("SaveGameData: {} unreadable value(s) keep their defaults (first: {})",
                                       errs.paths.size() + enumWarnings.size(),
                                       errs.empty() ? enumWarnings.front() : errs.First());
    }
    mData = std::move(record);
    BringUpToDate(stored ? &*stored : nullptr);
    MarkChanged();
}

void GameData::OnAllDataLoaded() { IsDataLoaded = true; }

void GameData::RegisterSaveData() { KivFramework::SaveGameManager::I()->RegisterMandatoryData(SAVE_NAME, this); }

void GameData::Save() { KivFramework::SaveGameManager::I()->Save(true, true, true); }

void GameData::BringUpToDate(const engine::Json* stored) {
    SaveGameData& d = mData;
    // An array counts as stored only when the text holds it as an array; a missing, null or
    // mistyped one is rebuilt as for a new record.
    auto storedArray = [stored](const char* key) {
        if (!stored) return false;
        auto it = stored->find(key);
        return it != stored->end() && it->is_array();
    };

    // At most one entry per fighter: a repeated id (only a damaged file has one) loses to the first.
    {
        auto& list = d.CharacterProgress;
        mCharacterIndex.clear();
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!mCharacterIndex.emplace(list[i].Id(), kept).second) continue;
            if (kept != i) list[kept] = std::move(list[i]);
            ++kept;
        }
        list.resize(kept);
    }

    // Per-mode match counts; the older totals fill VERSUS and EVENT whenever the array is rebuilt.
    if (!storedArray("MatchRecord") || d.MatchRecord.size() != kModeCount) {
        SizeTo(d.MatchRecord, kModeCount, 0);
        d.MatchRecord[static_cast<size_t>(GameMode::VERSUS)] = d.MatchCount;
        d.MatchRecord[static_cast<size_t>(GameMode::EVENT)] = d.MatchEventCount;
    }
    SizeTo(d.WinRecord, kModeCount, 0);
    SizeTo(d.LostRecord, kModeCount, 0);
    SizeTo(d.IsDoneTutorialBattle, kTutorialStepCount, storedArray("IsDoneTutorialBattle") && d.StoryModeProgress > 0);

    if (d.PlayerName.empty()) {
        char name[16];
        std::snprintf(name, sizeof name, "PLAYER%04d", engine::Random::Range(100, 1000));
        d.PlayerName = name;
    }

    // Fighters follow the table's prices: free ones are owned, a free unlock of a priced one is
    // withdrawn. Every fighter of the table has an entry afterwards, appended in table order.
    if (const ConfigFighter* fighters = ConfigDataManager::configFighter) {
        for (const auto& r : fighters->records) {
            if (r.price_type != CurrencyType::ZENIE || r.unlock_price != 0) LockFighter(r.id, "lock by RemoteConfig Change");
            else UnlockFighter(r.id, 0, "free", true);
        }
    }

    if (!storedArray("LastSelectFighters")) {
        d.LastSelectFighters.assign(1, -1);
    } else if (d.LastSelectFighters.size() != 1) {
        SizeTo(d.LastSelectFighters, 1, -1);
        if (d.LastSelectFighters[0] < 0) d.LastSelectFighters[0] = 1;
    }

    SizeTo(d.BoosterNum, kBoosterCount, 0);

    // Sized only against a loaded table, so a missing table never cuts stored claims.
    if (const ConfigEventSeason* season = ConfigDataManager::configEventSeason) {
        SizeTo(d.EventSeasonCandyReward, season->records.size(), false);
        SizeTo(d.EventSeasonAdsReward, season->records.size(), false);
    }

    SizeTo(d.TournamentCharStage1, 8, TournamentCharInfo());
    SizeTo(d.TournamentCharStage2, 4, TournamentCharInfo());
    SizeTo(d.TournamentCharStage3, 2, TournamentCharInfo());
    SizeTo(d.ModeDifficult, kModeCount, GameDifficult::EASY);

    for (const auto& [name, count] : GlobalInfo::RemoveAdsOfferDict)
        if (!GetRemoveAdsOffer(name)) d.RemoveAdsProgress.emplace_back(name, count);

    PadTo(d.listIsActivePack, GlobalInfo::numberPack, false);
    PadTo(d.listAdsPack, GlobalInfo::numberPack, 0);
    PadTo(d.listIsActiveDailyPack, GlobalInfo::numberDailyPack, false);
    PadTo(d.listAdsDailyPack, GlobalInfo::numberDailyPack, 0);
    PadTo(d.listAdsCashOffer, GlobalInfo::numberCashOffer, 0);
    PadTo(d.listHasFirstClaimCashPack, GlobalInfo::numberCashOffer, false);

    // Hero cards. A card added to the table is unlocked when it is free.
    const ConfigCharacterForMerge* cards = ConfigDataManager::configCharacterForMerge;
    const size_t n = RowsOf(cards);
    lenghtListHeroForMerge = static_cast<int>(n);
    for (size_t i = d.listUnlockHeroForMerge.size(); i < n; ++i) {
        const auto& row = cards->records[i];
        d.listUnlockHeroForMerge.push_back(row.priceType == CurrencyType::ZENIE && row.amountUnlock == 0);
    }
    PadTo(d.listPriceSpendUnlockHeroForMerge, n, 0);
    {
        // The pair list is n x n with entry A x n + B. When the table grew from m to n cards, the
        // stored m x m payments move to their pairs' new places instead of changing meaning.
        auto& pairs = d.listPriceSpendUnlockHeroBForMerge;
        size_t m = 0;
        while ((m + 1) * (m + 1) <= pairs.size()) ++m;
        if (m > 0 && m < n && m * m == pairs.size()) {
            std::vector<int> moved(n * n, 0);
            for (size_t a = 0; a < m; ++a)
                for (size_t b = 0; b < m; ++b) moved[a * n + b] = pairs[a * m + b];
            pairs = std::move(moved);
        } else {
            PadTo(pairs, n * n, 0);
        }
    }
    if (d.listHasShowIconNew.size() < n) {
        PadTo(d.listHasShowIconNew, n, false);
        // The first five cards never show the new mark.
        for (size_t i = 0; i < 5 && i < d.listHasShowIconNew.size(); ++i) d.listHasShowIconNew[i] = true;
    }

    PadTo(d.listAmountSpendToUsePackMerge, RowsOf(ConfigDataManager::configPackMerge), 0);
    PadTo(d.listSpendEventChirstmasEndless, RowsOf(ConfigDataManager::configEventChristmasEndless), -1);
    PadTo(d.battlePassNewFreeHasClaim, RowsOf(ConfigDataManager::configBattlePassNew), false);
    PadTo(d.battlePassNewVipHasClaim, RowsOf(ConfigDataManager::configBattlePassNew), false);

    // The boss order's start applies once per player, once its table is there.
    if (!d.hasSetBossBigStart && ConfigDataManager::configCustomBoss) {
        d.hasSetBossBigStart = true;
        d.indexLevelBoss = ConfigDataManager::configCustomBoss->indexSortBossStart;
    }

    // Values no operation could have stored go back to their defaults.
    if (d.TournamentCurStage < -1 || d.TournamentCurStage > 3) d.TournamentCurStage = -1;
    if (d.indexPackCurrent < -1 || d.indexPackCurrent >= GlobalInfo::numberPack) d.indexPackCurrent = -1;
    if (d.nodeCurrent < 0) d.nodeCurrent = 0;

    d.SaveVersion = CURRENT_SAVE_VERSION;
}

namespace {

// The tables read the player record through their hooks; wired once, each call finds the record.
[[maybe_unused]] const bool kTableHooksWired = [] {
    TableHooks::HasPlayer = [] { return GameData::I() != nullptr; };
    TableHooks::IsUnlockedFighter = [](int id) {
        const GameData* d = GameData::I();
        return d && d->IsUnlockedFighter(id);
    };
    TableHooks::IsUnlockSkin = [](int id, int skin) {
        const GameData* d = GameData::I();
        return d && d->IsUnlockSkin(id, skin);
    };
    TableHooks::StoryLevel = [] {
        const GameData* d = GameData::I();
        return d ? d->GetStoryLevel() : 0;
    };
    TableHooks::HasShowTryHeroNewPopup = [](int level) {
        const GameData* d = GameData::I();
        return d && d->HasShowTryHeroNewPopup(level);
    };
    TableHooks::SetHasShowTryHeroNewPopup = [](int level) {
        if (GameData* d = GameData::I()) d->SetHasShowTryHeroNewPopup(level);
    };
    TableHooks::TournamentTrophyNum = [] {
        const GameData* d = GameData::I();
        return d ? d->GetTournamentTrophyNum() : 0;
    };
    TableHooks::IsUnlockedFighterOf = [](const GameData& d, int id) { return d.IsUnlockedFighter(id); };
    TableHooks::IsCharacterFreeOf = [](const GameData& d, int id) { return d.IsCharacterFree(id); };
    TableHooks::LockFighter = [](GameData& d, int id, const std::string& reason) { d.LockFighter(id, reason); };
    TableHooks::UnlockFighter = [](GameData& d, int id, int skin, const std::string& reason, bool changeSkin) {
        d.UnlockFighter(id, skin, reason, changeSkin);
    };
    TableHooks::TournamentBoxNum = [] {
        const GameData* d = GameData::I();
        return d ? d->GetTournamentBoxNum() : 0;
    };
    return true;
}();

}  // namespace
