// The player record's load over any text, with the packaged tables loaded: SetData either refuses
// the text (LoadError, as the save system expects) or loads it; either way the record must then be
// whole. Checks: no crash; a record loaded from what the loaded record wrote is the same record; and
// the operations run on the loaded state without crashing.
#include "data/ConfigBattlePassNew.h"
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigEventChristmasEndless.h"
#include "data/ConfigEventSeason.h"
#include "data/ConfigFighter.h"
#include "data/ConfigPackMerge.h"
#include "data/DataAssets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "state/GameData.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Loads a packaged table or aborts, so a missing table stops the run at setup instead of showing
// up later as a null pointer in Exercise.
template <typename T>
T* Table(const char* path) {
    T* t = DataAssets::Load<T>(path);
    if (!t) std::abort();
    return t;
}

GameData& Setup() {
    // The static initialiser runs once, so one GameData object serves all inputs and still holds
    // the previous input's changes when the next Load begins.
    static GameData* data = [] {
        engine::Debug::SetLevel(engine::LogLevel::Off);
        engine::Engine::Reset();
        // The loaders must be registered before the first Table call, which reads through
        // DataAssets.
        DataAssets::RegisterLoaders();
        ConfigDataManager::configFighter = Table<ConfigFighter>("DataTable/ConfigFighter");
        ConfigDataManager::configCharacterForMerge = Table<ConfigCharacterForMerge>("DataTable/ConfigCharacterForMerge");
        // This table's path differs from its type name: ConfigEventSeason is read from
        // ConfigBattlePass.
        ConfigDataManager::configEventSeason = Table<ConfigEventSeason>("DataTable/ConfigBattlePass");
        ConfigDataManager::configBattlePassNew = Table<ConfigBattlePassNew>("DataTable/ConfigBattlePassNew");
        ConfigDataManager::configPackMerge = Table<ConfigPackMerge>("DataTable/ConfigPackMerge");
        ConfigDataManager::configEventChristmasEndless =
            Table<ConfigEventChristmasEndless>("DataTable/ConfigEventChristmasEndless");
        ConfigDataManager::configCustomBoss = Table<ConfigCustomBoss>("DataTable/ConfigCustomBoss");
        // The component is created last, when the tables it may consult are in place.
        return engine::GameObject::Create("GameData")->AddComponent<GameData>();
    }();
    return *data;
}

// Loads a text as a saved record, and falls back to the empty text when it is refused. Only
// LoadError counts as a refusal; another exception escapes and fails the run, as does one thrown
// by the fallback itself.
void Load(GameData& data, const std::string& text) {
    try {
        data.SetData(text);
    } catch (const GameData::LoadError&) {
        data.SetData("");
    }
    // Runs after either path, so the fallback record gets the same finishing step as a loaded one.
    data.OnAllDataLoaded();
}

// Reads and changes that must hold up on whatever was loaded.
void Exercise(GameData& d) {
    for (const auto& r : ConfigDataManager::configFighter->records) {
        (void)d.GetCharacterSkin(r.id);
        for (int s = -1; s < 5; ++s) (void)d.IsUnlockSkin(r.id, s);
        (void)d.IsCharacterSkinNoel(r.id);
        (void)d.GetNumberCharacterShow(r.id);
        (void)d.GetAdsUnlockFighterProgress(r.id);
    }
    // Ids picked without looking at the fighter table, to try lookups that may find no record.
    for (int id : {-1, 0, 9999}) {
        (void)d.IsUnlockedFighter(id);
        (void)d.GetCharacterSkin(id);
    }
    const int n = d.LenghtListHeroForMerge();
    // Both indexes run from -1 to n inclusive, one step outside the list at each end; with n = 2
    // they take -1, 0, 1 and 2.
    for (int a = -1; a <= n; ++a) {
        (void)d.IsUnlockHeroForMerge(a);
        (void)d.CharacterHasShowNewIcon(a);
        for (int b = -1; b <= n; ++b) (void)d.IsUnlockHeroB(a, b);
    }
    d.ConvertListPriceSpendUnlockHeroBForMerge();
    (void)d.ChangeNoelSkinToDefault();
    (void)d.GetNumberFighterFusionUnlock();
    bool flag = false;
    (void)d.IsShowBossEventPopup();
    (void)d.IsShowHeroesPackPopup(flag);
    (void)d.IsShowRatePopup();
    (void)d.IsDoneAllTutorialBattle();
    (void)d.HasUnlockNewNode();
    (void)d.HasGetAllRewardEventChristmas();
    (void)d.IsActiveAllPack();
    (void)d.IsUpdateNextStage();
    (void)d.IsPlayerLoseTournament();
    (void)d.GetTournamentCharVictory(flag);
    (void)d.GetDateStartTournament();
    (void)d.GetDateEndTournament();
    for (int i = -1; i < 40; ++i) {
        (void)d.GetEventSeasonReward(EventGroupType::Candy, i);
        (void)d.IsClaimRewardVipBattlePassNew(i);
        (void)d.GetSpendChritmasEndless(i);
        (void)d.GetProgressAdsPack(i);
    }
    // From here on the calls mostly change the record, after the queries above have seen it as
    // loaded.
    d.SetRemoveAdsOfferProrgess("RemoveAdsOffer1");
    d.UseRemoveAdsOffer();
    d.SetTournamentCharStatus(true);
    (void)d.SetTournamentStage();
    d.SetTournamentCharStatus(false);
    // Adding 7 before spending 3 lets the spending start from a balance that was just topped up.
    d.AddSoftCurrency(7, "fuzz");
    (void)d.UseSoftCurrency(3, "fuzz");
    d.GainBooster(BoosterType::HP, 1);
    d.UseBooster(BoosterType::HP, false);
    d.ClaimReward(RewardData(RewardType::EVENT, 5), 0, "fuzz", "fuzz");
    d.SetPriceSpendUnlockHeroForMerge(0, 1);
    // The last hero's index; with an empty list it is -1, so the setter must cope with that too.
    d.SetPriceSpendUnlockHeroBForMerge(0, n - 1, 1);
    d.WinBattle(d.CurrentGameMode());
    d.AddMatchCount(d.CurrentGameMode());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    GameData& data = Setup();
    Load(data, std::string(reinterpret_cast<const char*>(bytes), size));

    // What a loaded record writes loads back as the same record.
    const std::string first = engine::DumpJson(data.GetData());
    // Load hides a refusal by falling back to the empty text. If the record's own output were
    // refused, the comparison below would still catch it, unless that output equals what the
    // fallback writes.
    Load(data, first);
    if (engine::DumpJson(data.GetData()) != first) std::abort();

    // Kept after the comparison, because these operations alter the record and would make the two
    // texts differ.
    Exercise(data);
    (void)engine::DumpJson(data.GetData());
    return 0;
}
