// Fighter and skin look-ups, enemy skin draws and the device's country flag.
#include "data/ConfigFlagCountry.h"
#include "engine/core/Random.h"
#include "engine/os/Platform.h"
#include "tests/state/GlobalInfoFixture.h"

#include <set>

// A miss gives an empty name, an empty sprite name or index 0. Index 0 is also the first skin, so
// callers of GetIndexSkin cannot tell a miss from a hit on it.
TEST_F(GlobalInfoTest, SkinLookupsByFighterIdMissToTheirNeutralValue) {
    EXPECT_EQ(GlobalInfo::GetNameFighter(9), "Fighter9");
    EXPECT_EQ(GlobalInfo::GetNameFighter(99), "");

    const struct {
        int id;
        const char* skin;
        int index;
    } indexCases[] = {
        {1, "Fighter1_2", 1}, {1, "Fighter1_3", 2}, {1, "None", 0},      {1, "", 0},
        {1, "Fighter1_9", 0}, {2, "Fighter1_2", 0}, {99, "Fighter1_2", 0},
    };
    for (const auto& c : indexCases) {
        SCOPED_TRACE(std::string(c.skin) + " of " + std::to_string(c.id));
        EXPECT_EQ(GlobalInfo::GetIndexSkin(c.id, c.skin), c.index);
    }

    // Fighter 1 has skins 0 to 2, so 3 is the first index past the end and -1 lies before the
    // start.
    const struct {
        int id;
        int index;
        const char* name;
        const char* avatar;
    } byIndex[] = {
        {1, 0, "Fighter1_1", "Avatar_Fighter1_1"}, {1, 2, "Fighter1_3", "Avatar_Fighter1_3"},
        {1, 3, "", ""},                            {1, -1, "", ""},
        {99, 0, "", ""},
    };
    for (const auto& c : byIndex) {
        SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(c.index));
        EXPECT_EQ(GlobalInfo::GetNameSkin(c.id, c.index), c.name);
        EXPECT_EQ(GlobalInfo::GetAvatarSkin(c.id, c.index).name, c.avatar);
    }
}

// The fighter is chosen first, by name prefix in table order, and only that fighter's skins are
// then searched. "Fighter1X_1" therefore stops at fighter 1, finds no such skin there and never
// reaches fighter 7.
TEST_F(GlobalInfoTest, SkinLookupsByNameFindTheFirstFighterWhoseNameBeginsIt) {
    const struct {
        const char* skin;
        int fighterId;
        int index;
        const char* avatar;
        const char* fullName;
        bool isEvent;
    } cases[] = {
        {"Fighter5_3", 5, 2, "Avatar_Fighter5_3", "FIGHTER5 SKIN3", false},
        {"Fighter1_1", 1, 0, "Avatar_Fighter1_1", "Fighter1", false},  // "Default": not upper-cased
        {"Fighter1_3", 1, 2, "Avatar_Fighter1_3", "FIGHTER1 SKIN3", true},
        // Fighter 1 comes first in the table and its name begins this one; it has no such skin.
        {"Fighter1X_1", 1, 0, "", "", false},
        {"Fighter2_9", 2, 0, "", "", false},
        {"Q", 8, 0, "Avatar_Q_1", "Q", false},  // too short to lose its ending
        {"Zed_1", 0, 0, "", "", false},
        {"None", 0, 0, "", "", false},
        {"", 0, 0, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        // A value no case expects, so a miss that leaves the output untouched fails: unknown names
        // have to write 0.
        int id = -7;
        EXPECT_EQ(GlobalInfo::GetCharIdAndIndexSkin(c.skin, id), c.index);
        EXPECT_EQ(id, c.fighterId);
        EXPECT_EQ(GlobalInfo::GetAvatarSkin(std::string(c.skin)).name, c.avatar);
        EXPECT_EQ(GlobalInfo::GetFullNameSkin(c.skin), c.fullName);
        EXPECT_EQ(GlobalInfo::IsEventSkin(c.skin), c.isEvent);
    }
}

TEST_F(GlobalInfoTest, LookupsWithoutAFighterTableMiss) {
    ConfigDataManager::configFighter = nullptr;
    int id = -7;
    EXPECT_EQ(GlobalInfo::GetCharIdAndIndexSkin("Fighter1_2", id), 0);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(GlobalInfo::GetNameFighter(1), "");
    EXPECT_EQ(GlobalInfo::GetIndexSkin(1, "Fighter1_2"), 0);
    EXPECT_FALSE(GlobalInfo::GetAvatarSkin(1, 0).IsSet());
    EXPECT_EQ(GlobalInfo::GetFullNameSkin("Fighter1_2"), "");
    EXPECT_EQ(GlobalInfo::RandomEnemySkin(9), 0);
    EXPECT_EQ(GlobalInfo::RandomEnemySkinMerge(9), 0);
}

// Every value a draw gives over many seeds.
template <typename F>
std::set<int> Draws(F draw) {
    // The set drops repeats, so comparing it whole checks both that each expected value turns up
    // and that no other does. Fixed seeds make the result the same on each run.
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        seen.insert(draw());
    }
    return seen;
}

TEST_F(GlobalInfoTest, EnemySkinsSkipThePlayersSkinsAndTheFirstEventSlot) {
    // With an event skin the draw starts at 3, without at 2; the upper end is the skin count.
    EXPECT_EQ(Draws([] { return GlobalInfo::RandomEnemySkin(9); }), (std::set<int>{3, 4, 5}));
    // Fighter 10 has five skins and none for an event, so the range is 2 to 4; fighter 9 with six
    // and an event skin gave 3 to 5. The merge draw leaves nothing out and can give 0.
    EXPECT_EQ(Draws([] { return GlobalInfo::RandomEnemySkin(10); }), (std::set<int>{2, 3, 4}));
    EXPECT_EQ(Draws([] { return GlobalInfo::RandomEnemySkinMerge(10); }), (std::set<int>{0, 1, 2, 3, 4}));

    // Too few skins for the range: the last skin, never one past the end.
    const struct {
        int id;
        int skin;
    } few[] = {{1, 2}, {2, 1}, {3, 0}, {99, 0}};
    // Fighter 1 has three skins, one of them an event skin, so the start 3 equals the count and
    // the range is empty: the answer is the last index, 2. An unknown fighter gives 0.
    for (const auto& c : few) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Draws([&] { return GlobalInfo::RandomEnemySkin(c.id); }), std::set<int>{c.skin});
    }
    EXPECT_EQ(GlobalInfo::RandomEnemySkinMerge(99), 0);
}

TEST_F(GlobalInfoTest, CountryFlagIsTheFirstRecordOfTheDeviceCountryIgnoringCase) {
    EXPECT_FALSE(GlobalInfo::GetCountryFlag().IsSet());  // no table

    ConfigFlagCountry flags;
    flags.NoCountryFlag = SpriteHandle("Flag_None");
    // "US" comes before "us", so both spellings of the device country get Flag_US. The blank
    // record must not match an empty device country, which gets NoCountryFlag.
    const std::pair<const char*, const char*> records[] = {
        {"vn", "Flag_vn"}, {"US", "Flag_US"}, {"us", "Flag_us_second"}, {"", "Flag_blank"}};
    for (const auto& [code, flag] : records) {
        ConfigFlagCountryRecord r;
        r.Id = static_cast<int>(flags.records.size());
        r.FlagName = code;
        r.Flag = SpriteHandle(flag);
        flags.records.push_back(r);
    }
    // The manager keeps a plain pointer to this local table; the fixture's TearDown clears it
    // after the test.
    ConfigDataManager::configFlagCountry = &flags;

    const std::pair<const char*, const char*> cases[] = {
        {"VN", "Flag_vn"}, {"us", "Flag_US"}, {"Us", "Flag_US"}, {"de", "Flag_None"}, {"", "Flag_None"}};
    for (const auto& [device, flag] : cases) {
        SCOPED_TRACE(device);
        // Changed between calls, so the flag has to be looked up anew each time.
        engine::Platform::Facts().localeCountry = device;
        EXPECT_EQ(GlobalInfo::GetCountryFlag().name, flag);
    }
}
