// The hub's story side: the enemy of the next match and the mini-map strip, including tables
// that run out.
#include "HubFixture.h"

#include "combat/BattleManager.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigEnemy.h"
#include "data/ConfigFighter.h"
#include "engine/l10n/Localize.h"
#include "menus/MiniMapItemNew.h"
#include "menus/MiniMapManager.h"
#include "state/GameRemoteConfig.h"

#include <functional>

namespace {

using namespace hub;

// The reference points into the live enemy table, so a test's edit is what the hub reads on its
// next update. The index is not checked: callers must pass a progress inside the table, clamping
// it first where it may run past the end.
ConfigEnemyRecord& StoryRecord(int progress) { return ConfigDataManager::configEnemy->records[static_cast<size_t>(progress)]; }

// Scans in table order and stops at the first match. With no match it gives -1, which callers must
// rule out before using it as an id.
int FirstFighter(const std::function<bool(const ConfigFighterRecord&)>& pred) {
    for (const auto& r : ConfigDataManager::configFighter->records)
        if (pred(r)) return r.id;
    return -1;
}

TEST_F(HubTest, TheStoryEnemyFollowsTheLevelRecord) {
    ChooseFighterMenu_Merge* hub = HubAt(3);
    ASSERT_NE(hub, nullptr);
    const int boss = FirstFighter([](const ConfigFighterRecord& r) { return r.isBoss; });
    // More than one skin is required so that skin 0, expected below for the name "None", is a
    // choice among several and not the sole possibility.
    const int plain = FirstFighter([](const ConfigFighterRecord& r) { return !r.isBoss && r.skinItems.size() > 1; });
    ASSERT_GT(boss, 0);
    ASSERT_GT(plain, 0);
    struct Case {
        const char* what;
        int progress;
        std::function<void(ConfigEnemyRecord&)> edit;
        int enemy;  // expected id, -1: the last record's
        int skin;   // expected skin, -1: any
        int ai;     // expected profile, -1: the record's
        bool bossLevel;
    };
    // The cases share one hub and one table, and edits are not undone between them. The first two
    // change the same record, so the boss case still carries the skin name "None" set by the case
    // before it.
    const std::vector<Case> cases = {
        {"a saved level whose skin is \"None\"", 3,
         [plain](ConfigEnemyRecord& r) {
             r.EnemyId = plain;
             r.TypeLevel = EnemyLevelType::Saved;
             r.NameSkin = "None";
         },
         plain, 0, -1, false},
        {"a boss fighter", 3,
         [boss](ConfigEnemyRecord& r) {
             r.EnemyId = boss;
             r.TypeLevel = EnemyLevelType::Normal;
         },
         boss, 0, 13, true},
        {"progress past the table", 100000, [](ConfigEnemyRecord&) {}, -1, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int last = static_cast<int>(ConfigDataManager::configEnemy->records.size()) - 1;
        // Only the test's own index is clamped. With 50 records, progress 100000 gives index 49
        // here, while the hub still receives 100000 and has to find the last record itself.
        const int at = std::min(c.progress, last);
        c.edit(StoryRecord(at));
        boot::Data().SetStoryModeProgress(c.progress);
        hub->UpdateBattle();
        ASSERT_TRUE(GameManager::enemyInfor.has_value());
        const ConfigEnemyRecord& used = StoryRecord(at);
        EXPECT_EQ(GameManager::enemyInfor->indexConfigAI, used.indexConfigAI);
        if (c.enemy >= 0) {
            EXPECT_EQ(GameManager::P2FighterID[0], c.enemy);
        } else {
            EXPECT_GT(GameManager::P2FighterID[0], 0);
        }
        if (c.skin >= 0) {
            EXPECT_EQ(GameManager::IndexSkinP2, c.skin);
        }
        // A boss fighter makes the battle use profile 13, yet the enemy info checked above keeps
        // the record's own index. The two values may therefore differ.
        EXPECT_EQ(BattleManager::I()->indexConfigAI, c.ai >= 0 ? c.ai : used.indexConfigAI);
        EXPECT_EQ(BattleManager::I()->isLevelHasBoss, c.bossLevel);
    }
}

TEST_F(HubTest, ATableThatDrawsNoRandomEnemyStillGivesOne) {
    ChooseFighterMenu_Merge* hub = HubAt(3);
    ASSERT_NE(hub, nullptr);
    // Enemy id 0 leads to the random draw, and with the merge flag off for every fighter the draw
    // finds nobody. The hub then has to fall back to the first fighter record.
    for (auto& r : ConfigDataManager::configFighter->records) r.hasMerge = false;
    StoryRecord(3).EnemyId = 0;
    hub->UpdateBattle();
    EXPECT_EQ(GameManager::P2FighterID[0], ConfigDataManager::configFighter->records.front().id);
    EXPECT_TRUE(Log().Contains("the random enemy draw gave no fighter"));
}

class MiniMapTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        hub = HubAt(0);
        ASSERT_NE(hub, nullptr);
        map = hub->MiniMapHolder.get();
        ASSERT_NE(map, nullptr);
        GameRemoteConfigSingleton::I()->LevelBossStep(5);
    }
    // Writes one token per node, each followed by a space, so expected strings need the trailing
    // space too. A passed node before a current boss node reads "p cB ".
    std::string Nodes() const {
        std::string out;
        for (auto& n : map->mItemListNew)
            out += std::string(n->type == MiniMapType::Passed ? "p" : n->type == MiniMapType::Current ? "c" : "n") +
                   (n->isBoss ? "B" : "") + " ";
        return out;
    }
    ChooseFighterMenu_Merge* hub = nullptr;
    MiniMapManager* map = nullptr;
};

TEST_F(MiniMapTest, TheStripShowsItsGroupOfFiveWithTheBossNode) {
    struct Case {
        int progress;
        const char* nodes;
        bool boss;
        const char* level;
    };
    // Progress counts from zero and the label from one. Progress 7 lies in the group 5 to 9, so
    // two nodes are passed, the third is current and the label says 8. At 9 the current node is
    // the boss, and the boss text replaces the number.
    for (const Case& c : {Case{0, "c n n n nB ", false, "1"}, Case{7, "p p c n nB ", false, "8"},
                          Case{9, "p p p p cB ", true, nullptr}}) {
        SCOPED_TRACE(c.progress);
        boot::Data().SetStoryModeProgress(c.progress);
        map->UpdateUINew(c.progress, ConfigDataManager::configEnemy);
        EXPECT_EQ(Nodes(), c.nodes);
        EXPECT_EQ(BattleManager::I()->isLevelBossOnMinimap, c.boss);
        EXPECT_EQ(map->textBossObject->activeSelf(), c.boss);
        EXPECT_EQ(map->textLevelObject->activeSelf(), !c.boss);
        if (c.level) {
            const std::string* number = map->_paramTextLevel->GetParameterValue("number");
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(*number, c.level);
        }
    }
}

TEST_F(MiniMapTest, ReadsPastTheTablesFallBack) {
    // Nodes from the enemy table beyond its end are plain.
    map->isMergeGameplay = false;
    // 100000 is a multiple of five, so the first node is current. Unlike at progress 0, the fifth
    // has no boss mark.
    map->UpdateUINew(100000, ConfigDataManager::configEnemy);
    EXPECT_EQ(Nodes(), "c n n n n ");
    // An icon list without an entry for level 10 falls back to its last entry.
    map->listLevelIcon = {{3, SpriteHandle("a")}};
    boot::Data().SetStoryModeProgress(7);
    map->UpdateIcon();
    EXPECT_TRUE(map->IconCharacterObject->activeSelf());
    // An empty boss sequence past level 10 shows the generic icon.
    GameManager::isUseBossBig = true;
    ConfigDataManager::configCustomBoss->sortShowBoss.clear();
    boot::Data().SetStoryModeProgress(20);
    map->UpdateIcon();
    EXPECT_TRUE(map->IconBossObeject->activeSelf());
    // The previous step left the character icon on, so this shows that the update switches it off.
    EXPECT_FALSE(map->IconCharacterObject->activeSelf());
    EXPECT_TRUE(Log().Contains("the boss sequence is empty"));
    // The boss steps of the enemy table with a next boss past its end: the generic icon too.
    GameManager::isUseBossBig = false;
    boot::Data().SetStoryModeProgress(100000);
    map->UpdateIcon();
    EXPECT_TRUE(map->IconBossObeject->activeSelf());
}

}  // namespace
