#pragma once
// The shared-values tests run over the player-record fixture's tables, with named skins and the
// story, upgrade and boss-event tables added.
//
// Skins are named "<fighter>_<n>" with avatar "Avatar_<skin>"; skin 0 is "Default", the others are
// "Skin<n>" ("Fighter1_2" is "Skin2"). Extra fighters:
//   7 "Fighter1X": 1 skin (its name also begins with "Fighter1")
//   8 "Q": 1 skin named "Q"
//   9: 6 skins, skin 4 an event skin
//  10: 5 skins, none an event skin
// Upgrade levels of fighter 6: HP 0.1, 0.2, 0.3, 0.4 and damage 0.05 per level (level n sums n).
// Story (level: type, HPScale, upgrade range):
//   0: Normal, 0,    [1, 1]
//   1: Normal, 1.25, [2, 2]
//   2: Boss,   0,    [3, 3]
//   3: Normal, 0,    [4, 4]
// Boss events (matches: range): 0-2: [1, 1]; 3-5: [3, 3].
#include "data/ConfigBossEvent.h"
#include "data/ConfigEnemy.h"
#include "data/ConfigUpgradeLevel.h"
#include "tests/state/GameDataFixture.h"

class GlobalInfoTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        AddNamedFighter(7, "Fighter1X", 1, -1);
        AddNamedFighter(8, "Q", 1, -1);
        AddNamedFighter(9, "Fighter9", 6, 4);
        AddNamedFighter(10, "Fighter10", 5, -1);
        for (auto& f : fighters->records) NameSkins(f);
        fighters->records[7].skinItems[0].Name = "Q";

        upgrades = std::make_unique<ConfigUpgradeLevel>();
        ConfigUpgradeLevelRecord u;
        u.id = 6;
        u.UpgradeValueHP = {0.1f, 0.2f, 0.3f, 0.4f};
        u.UpgradeValueDMG = {0.05f, 0.05f, 0.05f, 0.05f};
        upgrades->records.push_back(u);

        story = std::make_unique<ConfigEnemy>();
        AddLevel(EnemyLevelType::Normal, 0.f, 1);
        AddLevel(EnemyLevelType::Normal, 1.25f, 2);
        AddLevel(EnemyLevelType::Boss, 0.f, 3);
        AddLevel(EnemyLevelType::Normal, 0.f, 4);

        bossEvents = std::make_unique<ConfigBossEvent>();
        AddBossRange(0, 2, 1);
        AddBossRange(3, 5, 3);

        ConfigDataManager::configUpgradeLevel = upgrades.get();
        ConfigDataManager::configEnemy = story.get();
        ConfigDataManager::configBossEvent = bossEvents.get();

        GameManager::P2FighterID = {6};
        GameManager::isPlayTournament = false;
        GameManager::PercentValue_P2 = {-1.f, -1.f};
        GameManager::enemyInfor.reset();
        Fresh();
    }

    void TearDown() override {
        ConfigDataManager::configUpgradeLevel = nullptr;
        ConfigDataManager::configEnemy = nullptr;
        ConfigDataManager::configBossEvent = nullptr;
        ConfigDataManager::configFlagCountry = nullptr;
        GameDataTest::TearDown();
    }

    void AddNamedFighter(int id, const std::string& name, int skins, int eventSkin) {
        AddFighter(id, CurrencyType::ZENIE, 0, skins, false, eventSkin);
        fighters->records.back().name = name;
    }

    static void NameSkins(ConfigFighterRecord& f) {
        for (size_t i = 0; i < f.skinItems.size(); ++i) {
            SkinItem& s = f.skinItems[i];
            s.Name = f.name + "_" + std::to_string(i + 1);
            s.NameSkin = i == 0 ? "Default" : "Skin" + std::to_string(i + 1);
            s.AvatarSkin = SpriteHandle("Avatar_" + s.Name);
        }
    }

    void AddLevel(EnemyLevelType type, float hpScale, int upgradeLevel) {
        ConfigEnemyRecord r;
        r.Level = static_cast<int>(story->records.size());
        r.TypeLevel = type;
        r.HPScale = hpScale;
        r.MinUpgradeLevel = r.MaxUpgradeLevel = upgradeLevel;
        story->records.push_back(r);
    }

    void AddBossRange(int from, int to, int upgradeLevel) {
        ConfigBossEventRecord r;
        r.NumberFrom = from;
        r.NumberTo = to;
        r.MinUpgradeLevel = r.MaxUpgradeLevel = upgradeLevel;
        bossEvents->records.push_back(r);
    }

    std::unique_ptr<ConfigUpgradeLevel> upgrades;
    std::unique_ptr<ConfigEnemy> story;
    std::unique_ptr<ConfigBossEvent> bossEvents;
};
