/*
 * Prepares the shared state that the live popups read and takes it down again after each test.
 * SetUp fills the tables, which are members of the fixture, then points ConfigDataManager at them,
 * and only then resets the player and daily reward records and registers the popups. TearDown
 * removes those pointers and the hooks before the members are destroyed. Tests then work through
 * Open and Press and read the result from data.
 */
#pragma once
// The live popups on the test kit's UI stack: a fixed UTC clock with a TimeServer, small tables of
// their own (a 30-day calendar with extras on days 7, 14, 21 and 28 and a hero on day 2, a 7-day
// calendar of 35 days, a battle pass costing 1, 2, 3 and 4 tokens, a Christmas chain, the boss
// ranges, two trial records, three fighters), a fresh player record, every live template
// registered, and adverts that complete at once unless a test says otherwise.
#include "data/ConfigBattlePassNew.h"
#include "data/ConfigBossEvent.h"
#include "data/ConfigDailyReward.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigEventChristmasEndless.h"
#include "data/ConfigEventSeason.h"
#include "data/ConfigFighter.h"
#include "data/ConfigMergeHeroes.h"
#include "data/ConfigTryHeroNew.h"
#include "engine/core/Time.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Press.h"
#include "features/DailyRewardManager.h"
#include "features/LiveHubHooks.h"
#include "features/LivePopups.h"
#include "foundation/TimeServer.h"
#include "services/GameAds.h"
#include "tests/foundation/PopupsTestKit.h"

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>

namespace live {

using namespace popups;

class LivePopupsTest : public PopupsTest {
protected:
    using DateTime = KivFramework::DateTime;

    // Builds a UTC time from calendar parts. The hour defaults to noon, so a test that needs
    // midnight has to pass 0.
    static DateTime At(int y, unsigned m, unsigned d, int h = 12, int mi = 0, int s = 0) {
        using namespace std::chrono;
        return DateTime(sys_days{year(y) / month(m) / day(d)} + hours(h) + minutes(mi) + seconds(s));
    }
    static void SetNow(DateTime t) { engine::Clock::SetUtcNow(t, /*followFrames=*/true); }

    // Ids start at 1 while the list starts at 0, so day 2 is configNormal[1]. Each day pays 100
    // cash, and the days in extraIds get a further 500 in RewardExtra.
    static ConfigDailyReward MakeCalendar(int days, std::initializer_list<int> extraIds) {
        ConfigDailyReward t;
        for (int id = 1; id <= days; ++id) {
            ConfigDailyRewardRecord r;
            r.id = id;
            r.RewardOne = RewardData(RewardType::ZENIE, 100);
            r.RewardTwo = RewardData(RewardType::None);
            r.RewardThree = RewardData(RewardType::None);
            r.RewardExtra = RewardData(RewardType::None);
            for (int e : extraIds)
                if (e == id) r.RewardExtra = RewardData(RewardType::ZENIE, 500);
            t.configNormal.push_back(r);
        }
        return t;
    }

    // The order matters: loading a daily reward record checks its indexes against the calendars,
    // so the tables must be in place before SetData runs.
    void SetUp() override {
        PopupsTest::SetUp();
        SetNow(At(2026, 3, 10));
        engine::GameObject::Create("TimeServer")->AddComponent<KivFramework::TimeServer>();
        calendar30 = MakeCalendar(30, {7, 14, 21, 28});
        // Day 2: 100 cash and hero 2; day 3: 3 tokens.
        calendar30.configNormal[1].RewardTwo = RewardData(RewardType::CHARACTER, 2);
        // Matches the name AddFighter gives to skin 0 of fighter 2; a change to either pattern has
        // to be made in both.
        calendar30.configNormal[1].NameSkinTwo = "Fighter2_0";
        calendar30.configNormal[2].RewardOne = RewardData(RewardType::EVENT, 3);
        calendar7 = MakeCalendar(35, {7, 14, 21, 28});
        for (int id = 1; id <= 3; ++id) AddFighter(id);
        for (int cost : {1, 2, 3, 4}) {
            BattlePassNewInfor n;
            // Taking the id from the size before the push makes it equal to the row's index, 0 to
            // 3. The free rewards follow from it as 10, 20, 30 and 40 cash.
            n.id = static_cast<int>(pass.records.size());
            n.numberToken = cost;
            n.rewardTypeFree = RewardType::ZENIE;
            n.amountRewardFree = 10 * (n.id + 1);
            n.rewardTypeVip = RewardType::HPBOOST;
            n.amountRewardVip = 1;
            pass.records.push_back(n);
        }
        // Free, 3 adverts, 50 cash, free again (after the first), a hero last.
        AddChristmas(RewardType::ZENIE, 100, CurrencyType::ZENIE, 0);
        AddChristmas(RewardType::HPBOOST, 2, CurrencyType::ADS, 3);
        AddChristmas(RewardType::DMGBOOST, 1, CurrencyType::ZENIE, 50);
        AddChristmas(RewardType::CASHBOOST, 1, CurrencyType::ZENIE, 0);
        AddChristmas(RewardType::CHARACTER, 3, CurrencyType::ADS, 1);
        // Both ends belong to the range, so progress 0 to 2 has the first boss and 3 to 5 the
        // second, with no gap between them.
        for (auto [from, to] : {std::pair{0, 2}, std::pair{3, 5}}) {
            ConfigBossEventRecord r;
            r.NumberFrom = from;
            r.NumberTo = to;
            bosses.records.push_back(r);
        }
        for (int row = 0; row < 4; ++row) {
            ConfigEventSeasonRecord r;
            r.id = row;
            // Gives candy thresholds 5, 10, 15 and 20 and advert thresholds 1, 2, 3 and 4. The
            // season test counts on these numbers and on the 25 cash per candy row.
            r.QuantityCandy = 5 * (row + 1);
            r.RewardCandy = RewardData(RewardType::ZENIE, 25);
            r.QuantityAds = row + 1;
            r.RewardAds = RewardData(RewardType::ZENIE, 10);
            season.records.push_back(r);
        }
        // Record 0 offers a trial and record 1 does not. Tests open the trial popup with these
        // ids, so the order of the two values must stay.
        for (bool trial : {true, false}) {
            TryHeroNewRecord r;
            r.id = static_cast<int>(trials.records.size());
            r.indexCharacterA = 1;
            r.indexCharacterB = 2;
            r.isTryHero = trial;
            trials.records.push_back(r);
        }
        // These are plain pointers to members of this fixture and hold only as long as the test
        // object lives, which is why TearDown sets each of them back to null.
        ConfigDataManager::configDailyReward = &calendar30;
        ConfigDataManager::configDailyRewardNew = &calendar7;
        ConfigDataManager::configFighter = &fighters;
        ConfigDataManager::configBattlePassNew = &pass;
        ConfigDataManager::configEventChristmasEndless = &christmas;
        ConfigDataManager::configBossEvent = &bosses;
        ConfigDataManager::configTryHeroNew = &trials;
        ConfigDataManager::configEventSeason = &season;
        data = GameData::I();
        // Empty text loads a fresh record. Both records sit behind shared instances, so this reset
        // keeps claims or cash of an earlier test out of this one.
        data->SetData("");
        DailyRewardManager::I()->SetData("");
        LivePopups::RegisterPrefabs();
        GameAds::SetSkipAds(true);
    }
    void TearDown() override {
        GameAds::SetSkipAds(false);
        // Tests install lambdas that capture their own local counters by reference. Those locals
        // are gone once the test body returns, so the hooks must not survive it.
        LiveHubHooks::Clear();
        ConfigDataManager::configDailyReward = nullptr;
        ConfigDataManager::configDailyRewardNew = nullptr;
        ConfigDataManager::configFighter = nullptr;
        ConfigDataManager::configBattlePassNew = nullptr;
        ConfigDataManager::configEventChristmasEndless = nullptr;
        ConfigDataManager::configBossEvent = nullptr;
        ConfigDataManager::configTryHeroNew = nullptr;
        ConfigDataManager::configEventSeason = nullptr;
        // Undoes the fixed time set in SetUp, so later tests do not start in March 2026.
        engine::Clock::UseSystemClock();
        PopupsTest::TearDown();
    }

    // Gives each fighter two skins named by id and index: fighter 2 gets Fighter2_0 and
    // Fighter2_1.
    void AddFighter(int id) {
        ConfigFighterRecord r;
        r.id = id;
        r.name = "Fighter" + std::to_string(id);
        r.skinItems.resize(2);
        for (size_t k = 0; k < 2; ++k) r.skinItems[k].Name = "Fighter" + std::to_string(id) + "_" + std::to_string(k);
        fighters.records.push_back(r);
    }
    // Appends one step to the chain, so the order of the calls is the order of the steps and the
    // id equals the index. A price amount of 0 makes the step free, whatever the price type.
    void AddChristmas(RewardType type, int amount, CurrencyType price, int priceAmount) {
        EventChristmasEndlessRecord r;
        r.id = static_cast<int>(christmas.records.size());
        r.rewardType = type;
        r.amountReward = amount;
        r.priceType = price;
        r.amountPrice = priceAmount;
        christmas.records.push_back(r);
    }

    // Returns null both when the push gives no popup and when the popup is not a T, so a wrong
    // type shows up at once in the calling test.
    template <typename T>
    T* Open(std::string_view id, const KivFramework::UI::InitParams& params = {}) {
        return dynamic_cast<T*>(CanvasManager::Push(id, params));
    }
    // Looks for the button by name under the given screen. The result tells whether the press was
    // taken, and tests use false to show that a button is not available.
    static bool Press(const engine::Component* screen, std::string_view button) {
        return engine::ui::Press(screen->gameObject(), button);
    }
    // No advert can be shown: the no-advert message opens and its close runs the failure.
    static void NoAdverts() { GameAds::SetSkipAds(false); }

    // The tables that ConfigDataManager points at during a test. A test may still change them
    // after SetUp, since the popups reach these same objects through the pointers.
    ConfigDailyReward calendar30, calendar7;
    ConfigFighter fighters;
    ConfigBattlePassNew pass;
    ConfigEventChristmasEndless christmas;
    ConfigBossEvent bosses;
    ConfigEventSeason season;
    ConfigTryHeroNew trials;
    // Set in SetUp to the shared player record, which the fixture does not own.
    GameData* data = nullptr;
};

}  // namespace live
