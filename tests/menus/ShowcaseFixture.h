/*
 * Loads the packaged tables, prepares the records, publishes them through ConfigDataManager and
 * creates one showcase in the active scene. Tests then fill its slots by hero id through Put,
 * which looks up the card and the fighter. The published pointers are static, so they are set for
 * each test and cleared after it.
 */
#pragma once
// The 3D showcases over the packaged fighter, card, fusion and boss tables, in a fresh engine
// with the shared values; frames are 1/60 s.
#include "data/CharacterForMergeRecord.h"
#include "data/ConfigAnimationMerge.h"
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigMergeHeroes.h"
#include "data/DataAssets.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "menus/FighterAnimationInMergeMenu.h"
#include "menus/FighterAnimationMergeItem.h"
#include "state/GlobalInfo.h"

class ShowcaseFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DataAssets::RegisterLoaders();
        fighters = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
        cards = DataAssets::Load<ConfigCharacterForMerge>("DataTable/ConfigCharacterForMerge");
        merges = DataAssets::Load<ConfigMergeHeroes>("DataTable/ConfigMergeHeroes");
        // Stops the set-up here if a table is absent, because the next lines use these three
        // pointers.
        ASSERT_TRUE(fighters && cards && merges);
        // Derived data is filled in before the tables are published: the stats of each fighter and
        // the merge list.
        for (auto& r : fighters->records) r.UpdateStat();
        merges->SetListMerge();
        ConfigDataManager::configFighter = fighters;
        ConfigDataManager::configCharacterForMerge = cards;
        ConfigDataManager::configMergeHeroes = merges;
        ConfigDataManager::configAnimationMerge = DataAssets::Load<ConfigAnimationMerge>("DataTable/ConfigAnimationMerge");
        ConfigDataManager::configCustomBoss = DataAssets::Load<ConfigCustomBoss>("DataTable/ConfigCustomBoss");
        showcase = FighterAnimationInMergeMenu::CreateInScene(*engine::SceneManager::GetActiveScene());
        GlobalInfo::I()->fighterAnimationMergeController = showcase;
    }
    void TearDown() override {
        // Cleared before the base tear-down, so the static pointers do not carry this test's
        // tables into the next one.
        ConfigDataManager::configFighter = nullptr;
        ConfigDataManager::configCharacterForMerge = nullptr;
        ConfigDataManager::configMergeHeroes = nullptr;
        ConfigDataManager::configAnimationMerge = nullptr;
        ConfigDataManager::configCustomBoss = nullptr;
        EngineTest::TearDown();
    }

    // The id must exist in the table, since the record is dereferenced without a check.
    const ConfigFighterRecord& Fighter(int id) const { return *fighters->GetRecord(id); }
    // The hub card of a hero.
    const CharacterForMergeRecord& Card(int hero) const {
        for (const auto& c : cards->records)
            if (c.indexHero == hero) return c;
        return cards->records.front();
    }
    // Only the card has a fallback, so the hero must also be a valid fighter id.
    FighterAnimationMergeItem* Put(int slot, int hero) { return showcase->UpdateCharacterItem(slot, Card(hero), Fighter(hero)); }
    // Returns the first boss in table order, or 0 if the table has none.
    int FirstBoss() const {
        for (const auto& r : fighters->records)
            if (r.isBoss) return r.id;
        return 0;
    }

    ConfigFighter* fighters = nullptr;
    ConfigCharacterForMerge* cards = nullptr;
    ConfigMergeHeroes* merges = nullptr;
    FighterAnimationInMergeMenu* showcase = nullptr;
};
