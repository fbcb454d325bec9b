/*
 * Plays a tournament through its popup: the test marks the player's match as won or lost, closes
 * the popup and opens it again, and this opening works out the next stage. Checks cover the
 * weighted draw of the first opponent, the bonuses added per stage, the outcome of a loss, the
 * prizes and the reset. Stages 0 to 2 are the rounds and stage 3 means the tournament is decided.
 * The tier table belongs to the fixture and is shared through a static pointer.
 */
#include "data/ConfigTournament.h"
#include "data/RewardData.h"
#include "engine/input/Input.h"
#include "engine/ui/Press.h"
#include "engine/ui/Text.h"
#include "menus/TournamentConfirmPopup.h"
#include "menus/TournamentItem.h"
#include "menus/TournamentPopup.h"
#include "tests/menus/TournamentFixture.h"

#include <gtest/gtest.h>

using namespace tournament;

namespace {

constexpr engine::Vector2 kStage2Bonus{0.1f, 0.2f};   // x damage, y HP
constexpr engine::Vector2 kStage3Bonus{0.05f, 0.4f};

class StageTournamentTest : public TournamentTest {
protected:
    void SetUp() override {
        TournamentTest::SetUp();
        TournamentPopup::RegisterPrefab();
        TournamentConfirmPopup::RegisterPrefab();
        // Tiers for the odd fighters only: the even ones have no record.
        for (int id = 1; id <= kFighters; id += 2) {
            ConfigTournamentRecord r;
            r.Id = id;
            r.RateStage1 = 0.1f;
            r.PercentStage2 = kStage2Bonus;
            r.PercentStage3 = kStage3Bonus;
            tiers.records.push_back(r);
        }
        tiers.TournamentBoxList.push_back(ConfigTournamentBox{0, 100, 1});
        ConfigDataManager::configTournament = &tiers;
        // The player uses an even id, so this fighter has no tier record, and a first opponent
        // from the table cannot be the same fighter.
        GameManager::P1FighterID = {30};
    }
    void TearDown() override {
        // The pointer leads to a member of this fixture, so it has to be cleared before the object
        // is destroyed.
        ConfigDataManager::configTournament = nullptr;
        TournamentTest::TearDown();
    }
    TournamentPopup* OpenPopup() {
        // Gives null if nothing was opened or the screen has another type, so tests check it
        // before relying on it.
        return dynamic_cast<TournamentPopup*>(CanvasManager::Push(TournamentPopup::kIdentifier));
    }
    void Close(TournamentPopup* popup) { CanvasManager::PopSelf(popup); }
    // The open reward popups, oldest first.
    std::vector<uistack::TestScreen*> RewardPopups() const {
        std::vector<uistack::TestScreen*> out;
        for (auto* screen : CanvasManager::GetAllOpenedUI())
            if (screen->UIIdentifier == "Popup/RewardPopup") out.push_back(dynamic_cast<uistack::TestScreen*>(screen));
        return out;
    }
    // Reads the amount from the first parameter the popup was opened with. It gives -1 unless
    // there is exactly one reward and that reward is cash, so a wrong reward cannot pass for an
    // amount.
    static int CashOf(const uistack::TestScreen* reward) {
        const auto* list = GetParam<std::vector<RewardDataSkin>>(reward->lastParams, 0);
        return list && list->size() == 1 && (*list)[0].rewardData->type == RewardType::ZENIE ? (*list)[0].rewardData->amount : -1;
    }

    ConfigTournament tiers;
};

// One draw: the weights of records 1, 2 and so on, a random number from 0 to 1, and the id
// expected from them, or -1 for none.
struct DrawCase {
    std::vector<float> weights;
    float r01;
    int expected;
};

class FirstOpponentDrawTest : public ::testing::TestWithParam<DrawCase> {};

}  // namespace

// The number is scaled by the sum of the weights. With 0.2 and 0.3 the sum is 0.5: 0.39 becomes
// 0.195 and falls to record 1, 0.41 becomes 0.205 and falls to record 2, and 1 still lands on the
// last record. Zero and negative weights take no share, and without any positive weight the result
// is -1.
TEST_P(FirstOpponentDrawTest, TheWeightedDrawAlwaysLandsOnARecordWithWeight) {
    ConfigTournament table;
    for (size_t i = 0; i < GetParam().weights.size(); ++i) {
        ConfigTournamentRecord r;
        r.Id = static_cast<int>(i) + 1;
        r.RateStage1 = GetParam().weights[i];
        table.records.push_back(r);
    }
    EXPECT_EQ(TournamentPopup::DrawFirstOpponent(table, GetParam().r01), GetParam().expected);
}

// Weights that sum below the drawn number still find a record (the draw runs over their total).
INSTANTIATE_TEST_SUITE_P(Weights, FirstOpponentDrawTest,
                         ::testing::Values(DrawCase{{0.2f, 0.3f}, 0.f, 1}, DrawCase{{0.2f, 0.3f}, 0.39f, 1},
                                           DrawCase{{0.2f, 0.3f}, 0.41f, 2}, DrawCase{{0.2f, 0.3f}, 1.f, 2},
                                           DrawCase{{0.f, -1.f, 0.5f}, 0.1f, 3}, DrawCase{{0.f, 0.f}, 0.5f, -1},
                                           DrawCase{{}, 0.5f, -1}));

TEST_F(StageTournamentTest, LaterStagesAddTheTierBonusesToThePlayersAndAFighterWithoutATierGetsNone) {
    TournamentPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(data->GetTournamentStage(), 0);
    const auto& first = *data->GetTournamentCharList(0);
    ASSERT_EQ(first.size(), 8u);
    EXPECT_TRUE(first[0].IsPlayer);
    EXPECT_EQ(first[0].Id, 30);
    // Only odd ids have a tier record, so an odd opponent shows that the draw used the table.
    EXPECT_EQ(first[1].Id % 2, 1) << "the first opponent comes from the weighted tiers";
    // The starting values are copied now, as the reference for the sums checked in later stages.
    const float baseHp = first[0].PercentHp, baseDmg = first[0].PercentDmg;
    EXPECT_TRUE(popup->ButtonFight->gameObject()->activeSelf());
    EXPECT_EQ(popup->ItemStage1List[0]->TextName->text, "YOU");
    Close(popup);

    for (int stage = 1; stage <= 2; ++stage) {
        // A win is only noted here; the stage moves on when the popup opens again.
        data->SetTournamentCharStatus(true);
        popup = OpenPopup();
        EXPECT_EQ(data->GetTournamentStage(), stage);
        const auto& slots = *data->GetTournamentCharList(stage);
        EXPECT_TRUE(slots[0].IsPlayer);
        for (size_t i = 1; i < slots.size(); ++i) {
            const bool hasTier = slots[i].Id % 2 == 1;
            // Bonuses add up over the stages. A fighter with a tier has 0.2 more HP in stage 1 and
            // 0.2 + 0.4 = 0.6 more in stage 2; for damage it is 0.1 and then 0.15. Slot 0 is the
            // player and is skipped.
            const float hp = baseHp + (hasTier ? kStage2Bonus.y + (stage == 2 ? kStage3Bonus.y : 0.f) : 0.f);
            const float dmg = baseDmg + (hasTier ? kStage2Bonus.x + (stage == 2 ? kStage3Bonus.x : 0.f) : 0.f);
            EXPECT_FLOAT_EQ(slots[i].PercentHp, hp) << "stage " << stage << " fighter " << slots[i].Id;
            EXPECT_FLOAT_EQ(slots[i].PercentDmg, dmg);
        }
        Close(popup);
    }
}

TEST_F(StageTournamentTest, ALossDecidesTheRestAtOnceAndShowsTheChampionWithoutAPrize) {
    Close(OpenPopup());
    data->SetTournamentCharStatus(false);
    TournamentPopup* popup = OpenPopup();
    StepSeconds(0.5f);
    // One loss in the first round takes the stage straight to 3, as the remaining matches are
    // decided without the player.
    EXPECT_EQ(data->GetTournamentStage(), 3);
    EXPECT_FALSE(popup->ButtonFight->gameObject()->activeSelf());
    EXPECT_TRUE(popup->ItemVictory->gameObject()->activeSelf());
    ASSERT_TRUE(popup->victoryCharInfo.has_value());
    EXPECT_FALSE(popup->victoryCharInfo->IsPlayer);
    EXPECT_TRUE(popup->ItemStage1List[0]->Failed->activeSelf());
    EXPECT_TRUE(RewardPopups().empty());
    EXPECT_EQ(data->GetTournamentTrophyNum(), 0);
}

TEST_F(StageTournamentTest, WinningTheFinalPays50CashAndATrophyThenTheFullBoxPaysMore) {
    TournamentPopup* popup = OpenPopup();
    // Three wins, each followed by a new opening, lead through stages 1 and 2 to 3.
    for (int stage = 0; stage < 3; ++stage) {
        Close(popup);
        data->SetTournamentCharStatus(true);
        popup = OpenPopup();
    }
    EXPECT_EQ(data->GetTournamentStage(), 3);
    EXPECT_TRUE(popup->ButtonFight->gameObject()->activeSelf()) << "the prize label shows until the prize is taken";
    StepSeconds(kFade + 0.05f);
    auto rewards = RewardPopups();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(CashOf(rewards[0]), 50);
    EXPECT_EQ(KivFramework::UI::GetParamText(rewards[0]->lastParams, 1), "tournament_cash");
    // The trophy is counted as soon as the prize is shown, before the callback below takes it.
    EXPECT_EQ(data->GetTournamentTrophyNum(), 1);

    (*GetParam<std::function<void()>>(rewards[0]->lastParams, 3))();
    EXPECT_FALSE(popup->ButtonFight->gameObject()->activeSelf());
    EXPECT_TRUE(popup->ItemVictory->gameObject()->activeSelf());
    EXPECT_TRUE(popup->ObjBlockRaycast->activeSelf()) << "input waits for the box bar";
    // Waits for the box bar to finish; only then is input released and the box reward opened.
    StepSeconds(1.1f);
    EXPECT_FALSE(popup->ObjBlockRaycast->activeSelf());
    rewards = RewardPopups();
    ASSERT_EQ(rewards.size(), 2u);
    // The box pays a varying amount, so the check is a range from 25 to 50.
    EXPECT_GE(CashOf(rewards[1]), 25);
    EXPECT_LE(CashOf(rewards[1]), 50);
    EXPECT_EQ(KivFramework::UI::GetParamText(rewards[1]->lastParams, 1), "tournament_box");
    EXPECT_EQ(data->GetTournamentBoxNum(), 1);
}

TEST_F(StageTournamentTest, ResettingAsksFirstAndTheConfirmationNeedsBothParameters) {
    TournamentPopup* popup = OpenPopup();
    data->SetTournamentCharStatus(true);
    Close(popup);
    popup = OpenPopup();
    ASSERT_EQ(data->GetTournamentStage(), 1);
    // Pressing reset only opens the question; the stage has to stay at 1 until Yes is pressed.
    ASSERT_TRUE(engine::ui::Press(popup->ButtonReset.get()));
    auto* confirm = dynamic_cast<TournamentConfirmPopup*>(CanvasManager::IsSpecificUIShown(TournamentConfirmPopup::kIdentifier));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->localizeTileText->Term(), "TitleResetTournament");
    EXPECT_EQ(confirm->localizeContentText->Term(), "ContentResetTournament");
    confirm->HandleSafeChoice();  // the back key is No
    StepSeconds(kFade + 0.05f);
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(TournamentConfirmPopup::kIdentifier), nullptr);
    EXPECT_EQ(data->GetTournamentStage(), 1);

    ASSERT_TRUE(engine::ui::Press(popup->ButtonReset.get()));
    StepSeconds(kFade + 0.05f);
    // The pointer comes from the first time the question was shown, so this relies on the same
    // popup object being shown again.
    ASSERT_TRUE(engine::ui::Press(confirm->ButtonYes.get()));
    StepSeconds(kFade + 0.05f);
    EXPECT_EQ(data->GetTournamentStage(), 0);
    // An id of -1 marks an empty slot, so no opponents of the abandoned run remain in the later
    // rounds.
    EXPECT_EQ(data->GetTournamentCharList(1)->at(0).Id, -1) << "the later stages are emptied";

    // Only one of the two parameters is passed, so the popup has to log the problem and not stay
    // open.
    CanvasManager::Push(TournamentConfirmPopup::kIdentifier, {false});
    EXPECT_TRUE(Log().Contains("both required"));
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(TournamentConfirmPopup::kIdentifier), nullptr);
}
