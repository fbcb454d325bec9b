#pragma once
// A player record over small tables built in code, so each test states the rows it relies on.
//
// Fighters (id: price, skins, flags):
//   1: ZENIE 0 (free), 3 skins, skin 2 an event skin
//   2: ZENIE 500, 2 skins
//   3: ADS 3, 1 skin
//   4: ZENIE 0 (free), 2 skins, a fused hero
//   5: ADS 3, 3 skins, a fused hero, skin 1 an event skin
//   6: RANDOM_ADS 6, 2 skins, skin 1 an event skin
// Hero cards: 6 rows (card i is hero i + 1); rows 0 and 3 free, the others ZENIE 100; every partner
// price 50. Season: 3 rows. Battle pass: 4 nodes costing 10, 20, 30, 40. Merge packs: 2 rows.
// Christmas chain: 3 rows. Boss order start: 2.
#include "data/ConfigBattlePassNew.h"
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigEventChristmasEndless.h"
#include "data/ConfigEventSeason.h"
#include "data/ConfigFighter.h"
#include "data/ConfigPackMerge.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class GameDataTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameData::IsDataLoaded = false;  // a flag of the process, set by an earlier test's load
        fighters = std::make_unique<ConfigFighter>();
        AddFighter(1, CurrencyType::ZENIE, 0, 3, false, 2);
        AddFighter(2, CurrencyType::ZENIE, 500, 2, false, -1);
        AddFighter(3, CurrencyType::ADS, 3, 1, false, -1);
        AddFighter(4, CurrencyType::ZENIE, 0, 2, true, -1);
        AddFighter(5, CurrencyType::ADS, 3, 3, true, 1);
        AddFighter(6, CurrencyType::RANDOM_ADS, 6, 2, false, 1);
        cards = MakeCards(6);
        season = std::make_unique<ConfigEventSeason>();
        season->records.resize(3);
        pass = std::make_unique<ConfigBattlePassNew>();
        for (int i = 0, cost = 10; i < 4; ++i, cost += 10) {
            BattlePassNewInfor node;
            node.id = i;
            node.numberToken = cost;
            pass->records.push_back(node);
        }
        packs = std::make_unique<ConfigPackMerge>();
        packs->records.resize(2);
        christmas = std::make_unique<ConfigEventChristmasEndless>();
        christmas->records.resize(3);
        bosses = std::make_unique<ConfigCustomBoss>();
        bosses->sortShowBoss = {26, 27, 28, 29};
        bosses->indexSortBossStart = 2;
        InstallTables();

        GameManager::P1FighterID.clear();
        GameManager::numberTokenMaxBattlePass = 0;
        GameManager::numberTokenMaxBattlePassNew = 0;
        GameManager::isInsertLevelBoss = false;
        GlobalInfo::IsTrackingTutorialBattle = false;
        GameData::HasUseRemoveAdsOffer = false;
        data = NewGameData();
    }

    void TearDown() override {
        ConfigDataManager::configFighter = nullptr;
        ConfigDataManager::configCharacterForMerge = nullptr;
        ConfigDataManager::configEventSeason = nullptr;
        ConfigDataManager::configBattlePassNew = nullptr;
        ConfigDataManager::configPackMerge = nullptr;
        ConfigDataManager::configEventChristmasEndless = nullptr;
        ConfigDataManager::configCustomBoss = nullptr;
        EngineTest::TearDown();
    }

    void InstallTables() {
        ConfigDataManager::configFighter = fighters.get();
        ConfigDataManager::configCharacterForMerge = cards.get();
        ConfigDataManager::configEventSeason = season.get();
        ConfigDataManager::configBattlePassNew = pass.get();
        ConfigDataManager::configPackMerge = packs.get();
        ConfigDataManager::configEventChristmasEndless = christmas.get();
        ConfigDataManager::configCustomBoss = bosses.get();
    }

    static GameData* NewGameData() { return engine::GameObject::Create("GameData")->AddComponent<GameData>(); }

    void AddFighter(int id, CurrencyType type, int price, int skins, bool fused, int eventSkin) {
        ConfigFighterRecord r;
        r.id = id;
        r.name = "Fighter" + std::to_string(id);
        r.price_type = type;
        r.unlock_price = price;
        r.isCharacterMerge = fused;
        r.skinItems.resize(static_cast<size_t>(skins));
        if (eventSkin >= 0) r.skinItems[static_cast<size_t>(eventSkin)].IsEventSkin = true;
        fighters->records.push_back(r);
    }

    static std::unique_ptr<ConfigCharacterForMerge> MakeCards(int n) {
        auto t = std::make_unique<ConfigCharacterForMerge>();
        for (int i = 0; i < n; ++i) {
            CharacterForMergeRecord c;
            c.id = i;
            c.indexHero = i + 1;
            const bool free = i == 0 || i == 3;
            c.priceType = CurrencyType::ZENIE;
            c.amountUnlock = free ? 0 : 100;
            c.listUnlockHeroB.resize(static_cast<size_t>(n));
            for (auto& b : c.listUnlockHeroB) b.amountUnlock = 50;
            t->records.push_back(c);
        }
        return t;
    }

    // A first-run record with the changed flag cleared.
    GameData* Fresh() {
        data->SetData("");
        data->SetDataChanged(false);
        return data;
    }

    // Loads a stored record given as JSON members over nothing else ("" loads a first run).
    GameData* LoadMembers(const std::string& members) {
        data->SetData("{" + members + "}");
        return data;
    }

    const GameData::SaveGameData& R() const { return data->Record(); }

    std::unique_ptr<ConfigFighter> fighters;
    std::unique_ptr<ConfigCharacterForMerge> cards;
    std::unique_ptr<ConfigEventSeason> season;
    std::unique_ptr<ConfigBattlePassNew> pass;
    std::unique_ptr<ConfigPackMerge> packs;
    std::unique_ptr<ConfigEventChristmasEndless> christmas;
    std::unique_ptr<ConfigCustomBoss> bosses;
    GameData* data = nullptr;
};

// Bracket slots compare by every stored member.
inline bool operator==(const TournamentCharInfo& a, const TournamentCharInfo& b) {
    return a.IsPlayer == b.IsPlayer && a.Id == b.Id && a.SkinId == b.SkinId && a.PercentHp == b.PercentHp &&
           a.PercentDmg == b.PercentDmg && a.Status == b.Status;
}

// "PLAYER0" and three digits, the first not 0 (std::regex would cost each test file most of its build).
inline bool IsGeneratedName(const std::string& name) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return name.size() == 10 && name.compare(0, 7, "PLAYER0") == 0 && name[7] != '0' && digit(name[7]) &&
           digit(name[8]) && digit(name[9]);
}

// Counts the raises of one of the static change events while it lives.
class EventCounter {
public:
    explicit EventCounter(engine::Event<>& e) : event_(e), id_(e.Add([this] { ++count; })) {}
    ~EventCounter() { event_.Remove(id_); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;
    int count = 0;

private:
    engine::Event<>& event_;
    uint64_t id_;
};
