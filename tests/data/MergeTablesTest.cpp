/*
 * Checks the tables behind hero fusion and hero trials: finding a fusion for a pair, the skin of
 * the fused hero, the card of a hero, the levels at which the trial popup is due and the trials it
 * may offer. The fusion and card tests need nothing but records built in code. The trial table
 * takes its fighters and fusions from the static pointers in ConfigDataManager and the player's
 * progress from GameData, so the TrialHeroes fixture sets these up first and clears the pointers
 * afterwards.
 */
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigMergeHeroes.h"
#include "data/ConfigTryHeroNew.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "tests/data/TableFixture.h"

namespace {

MergeHeroesRecord Merge(int id, int a, int b, int fused, std::vector<SkinMergeInfor> skins = {}) {
    MergeHeroesRecord r;
    r.id = id;
    r.indexHeroA = a;
    r.indexHeroB = b;
    r.indexHeroMerge = fused;
    r.listSkinMerge = std::move(skins);
    return r;
}

}  // namespace

TEST(ConfigMergeHeroes, PairsInEitherOrder) {
    ConfigMergeHeroes t;
    t.records = {Merge(0, 3, 5, 20), Merge(1, 5, 4, 21)};
    // Builds the lookup by hero. Hero 5 takes part in both rows, so its entry holds two fusions.
    t.SetListMerge();
    EXPECT_EQ(t.GetIndexConfigCharacterAfterMerge(5, 3), 0);
    EXPECT_EQ(t.GetIndexConfigCharacterAfterMerge(3, 5), 0);
    EXPECT_EQ(t.GetIndexConfigCharacterAfterMerge(4, 5), 1);
    EXPECT_EQ(t.GetIndexConfigCharacterAfterMerge(3, 4), -1);
    EXPECT_EQ(t.GetIndexConfigCharacterAfterMerge(9, 9), -1);
    // This lookup gives the fused hero, 21, where the one above gives the row, 1, for the same
    // pair. Both return -1 for a pair without a fusion.
    EXPECT_EQ(t.GetIndexCharacterMerge(4, 5), 21);
    EXPECT_EQ(t.GetIndexCharacterMerge(3, 4), -1);
    EXPECT_EQ(t.GetListMerge().at(5).size(), 2u);  // a second fill changes nothing
}

TEST(ConfigMergeHeroes, SkinOfTheFusedHeroFollowsWhichHeroIsA) {
    ConfigMergeHeroes t;
    // A skin rule reads as skin of hero A, skin of hero B, resulting skin. Two rows lead to hero
    // 20, with results 3 and 4 for the same skins, which shows which row was used.
    t.records = {Merge(0, 3, 5, 20, {{1, 2, 3}}), Merge(1, 7, 8, 20, {{1, 2, 4}}), Merge(2, 6, 9, 22, {{0, 0, 1}})};
    // The last record of fused hero 20 decides.
    EXPECT_EQ(t.GetRecordByIndexCharacterMerge(20)->id, 1);
    EXPECT_EQ(t.GetSkinMergeCharacter(2, 1, 8, 20), 4);  // hero B's id: skins swap into (1, 2)
    EXPECT_EQ(t.GetSkinMergeCharacter(1, 2, 7, 20), 4);
    // A known fused hero without a rule for these two skins falls back to skin 0, while an unknown
    // fused hero gives -1.
    EXPECT_EQ(t.GetSkinMergeCharacter(1, 1, 7, 20), 0);
    EXPECT_EQ(t.GetSkinMergeCharacter(1, 2, 7, 99), -1);
    EXPECT_EQ(t.GetRecordByIndexCharacterMerge(99), nullptr);
}

TEST(ConfigCharacterForMerge, FirstCardOfAHero) {
    ConfigCharacterForMerge t;
    CharacterForMergeRecord a, b, c;
    a.id = 0;
    a.indexHero = 4;
    b.id = 1;
    b.indexHero = 7;
    c.id = 2;
    c.indexHero = 7;
    t.records = {a, b, c};
    // Two cards belong to hero 7 and the first is returned. The lookup by fused hero above works
    // the other way round and keeps the last.
    EXPECT_EQ(t.GetRecordByIndexHero(7)->id, 1);
    EXPECT_EQ(t.GetRecordByIndexHero(5), nullptr);
    EXPECT_EQ(t.GetRecord(2)->indexHero, 7);
}

class TrialHeroes : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data_ = engine::GameObject::Create("GameData")->AddComponent<GameData>();
        // 20 and 21 are the fused heroes of the two merges below, so the trial table can find both
        // as fighters.
        for (int id : {20, 21}) {
            ConfigFighterRecord r;
            r.id = id;
            fighters_.records.push_back(r);
        }
        merges_.records = {Merge(0, 1, 2, 20), Merge(1, 3, 4, 21)};
        merges_.SetListMerge();
        ConfigDataManager::configFighter = &fighters_;
        ConfigDataManager::configMergeHeroes = &merges_;
    }
    void TearDown() override {
        // The pointers refer to members of this fixture and would dangle once it is destroyed.
        ConfigDataManager::configFighter = nullptr;
        ConfigDataManager::configMergeHeroes = nullptr;
        // The flag is static and one test turns it on, so it is put back for the tests that
        // follow.
        GameManager::isNoelEvent = false;
        EngineTest::TearDown();
    }
    // Walks the levels in order and collects those where the popup is due. Progress is set to
    // level - 1, the number of the level before. The second question at the same level must be
    // answered with no, since a popup that was reported once counts as shown.
    std::vector<int> DueLevels(ConfigTryHeroNew& t, int upTo) {
        std::vector<int> due;
        for (int level = 1; level <= upTo; ++level) {
            data_->SetStoryModeProgress(level - 1);
            if (t.IsShowPopupTryHeroNew()) due.push_back(level);
            if (t.IsShowPopupTryHeroNew()) ADD_FAILURE() << "due twice at " << level;
        }
        return due;
    }
    GameData* data_ = nullptr;
    ConfigFighter fighters_;
    ConfigMergeHeroes merges_;
};

TEST_F(TrialHeroes, PopupScheduleByLevelListAndLoop) {
    ConfigTryHeroNew t;
    t.listLevelShow = {4, 9};
    t.levelBeginShowLoop = 20;
    t.stepLevelShowAgain = 5;
    // 4 and 9 come from the list. From 20 on the step of 5 takes over, giving 20, 25 and 30.
    EXPECT_EQ(DueLevels(t, 31), (std::vector<int>{4, 9, 20, 25, 30}));
}

TEST_F(TrialHeroes, PopupScheduleWithStepZeroAndMinusOne) {
    ConfigTryHeroNew once;
    // The step keeps its default, so the popup comes once at 20 and does not repeat up to 26.
    once.levelBeginShowLoop = 20;
    EXPECT_EQ(DueLevels(once, 26), std::vector<int>{20});
}

TEST_F(TrialHeroes, PopupScheduleEveryLevelWithStepMinusOne) {
    ConfigTryHeroNew every;
    every.levelBeginShowLoop = 20;
    // A step of -1 makes the popup due at each level from the start of the loop.
    every.stepLevelShowAgain = -1;
    EXPECT_EQ(DueLevels(every, 23), (std::vector<int>{20, 21, 22, 23}));
}

TEST_F(TrialHeroes, CandidatesAreTrialsWhoseFusedHeroIsLocked) {
    ConfigTryHeroNew t;
    EXPECT_EQ(t.GetRandomHeroTry(), -1);
    TryHeroNewRecord a, b;
    a.id = 5;
    // The heroes stand in reverse order to merge 0, which pairs 1 with 2, and must still lead to
    // fused hero 20. Record b leads to 21 but is not marked as a trial.
    a.indexCharacterA = 2;
    a.indexCharacterB = 1;
    a.isTryHero = true;
    b.id = 6;
    b.indexCharacterA = 3;
    b.indexCharacterB = 4;
    t.records = {a, b};
    EXPECT_TRUE(t.HasHeroTryNew());
    // HasHeroTryNew rebuilds this list of record ids as it runs, so the list is read after the
    // call.
    EXPECT_EQ(t.listTryHeroNew, std::vector<int>{5});
    EXPECT_EQ(t.GetRandomHeroTry(), 5);
    GameManager::isNoelEvent = true;  // every record counts during Christmas
    EXPECT_TRUE(t.HasHeroTryNew());
    EXPECT_EQ(t.listTryHeroNew, (std::vector<int>{5, 6}));
    // Once the player owns both fused heroes there is nothing left to try, even with the event
    // flag still on.
    data_->UnlockFighter(20, 0, "test", false);
    data_->UnlockFighter(21, 0, "test", false);
    EXPECT_FALSE(t.HasHeroTryNew());
    EXPECT_EQ(t.GetRandomHeroTry(), -1);
}
