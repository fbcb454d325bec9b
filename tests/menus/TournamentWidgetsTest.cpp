/*
 * Tests the bracket's two building blocks on their own: the connecting line, which draws a
 * straight part, a corner and a horizontal part, and the fighter card, which reveals an entrant
 * and signals its arrival. Each is created on the test canvas and started, then frames are stepped
 * while callbacks count completions. Timings are measured in unscaled engine time, so the
 * tolerances are a few frames wide.
 */
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/menus/TournamentFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tournament;

namespace {

class TournamentWidgetsTest : public TournamentTest {
protected:
    LineTournamentItem* NewLine(float straight, float horizontal, float timeMove) {
        engine::GameObject* parent = engine::ui::CreateObject("Lines", canvasObject);
        LineTournamentItem* line = LineTournamentItem::Create(parent, "Line", straight, horizontal);
        line->timeMove = timeMove;
        return line;
    }
    // Seconds from now until `done` holds (frames of 1/60 s); -1 when it never does in `limit`.
    float SecondsUntil(const std::function<bool()>& done, float limit = 5.f) {
        const double start = engine::Time::unscaledTimeAsDouble();
        // A timeout returns -1, which lies outside the tolerance of the durations the callers
        // expect, so their own check fails.
        if (!RunUntil(done, limit)) return -1.f;
        return static_cast<float>(engine::Time::unscaledTimeAsDouble() - start);
    }
};

struct RunCase {
    float straight, horizontal, timeMove;
    float expectSeconds;
};

class LineRunTest : public TournamentWidgetsTest, public ::testing::WithParamInterface<RunCase> {};

}  // namespace

// The corner takes 0.15 s, and the two segments share what is left of timeMove after 0.2 s. With
// timeMove 1 that is 0.8 s of segments plus 0.15 s of corner, or 0.95 s; with timeMove 0.1 nothing
// is left for the segments and the run lasts 0.15 s.
TEST_P(LineRunTest, ARunDrawsBothSegmentsAndEndsOnTime) {
    const RunCase c = GetParam();
    LineTournamentItem* line = NewLine(c.straight, c.horizontal, c.timeMove);
    int finished = 0;
    line->SetActionWhenFinishRunLine([&finished] { ++finished; });
    line->RunLine(engine::Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_TRUE(line->imageStraightLine->gameObject()->activeSelf());
    EXPECT_FALSE(line->imageHorizontalLine->gameObject()->activeSelf());
    const float took = SecondsUntil([&finished] { return finished > 0; });
    EXPECT_NEAR(took, c.expectSeconds, 0.04f);
    EXPECT_EQ(finished, 1);
    // With both lengths zero, a share of time worked out by dividing by their sum would give a NaN
    // size, so finiteness is checked before the exact widths.
    for (auto* rect : {line->rectStrainghtLine.get(), line->rectHorizontalLine.get()}) EXPECT_TRUE(std::isfinite(rect->sizeDelta().x));
    // A negative length is drawn as zero: the case with -5 must end with a width of 0.
    EXPECT_FLOAT_EQ(line->rectStrainghtLine->sizeDelta().x, std::max(c.straight, 0.f));
    EXPECT_FLOAT_EQ(line->rectHorizontalLine->sizeDelta().x, std::max(c.horizontal, 0.f));
    EXPECT_FLOAT_EQ(line->imageCorner->fillAmount(), 0.5f);
    EXPECT_EQ(line->imageHorizontalLine->color, engine::Color(1.f, 0.f, 0.f, 1.f));
}

// A full run is timeMove - 0.05 s; zero lengths and a timeMove under 0.2 s leave only the corner.
INSTANTIATE_TEST_SUITE_P(Lengths, LineRunTest,
                         ::testing::Values(RunCase{60.f, 80.f, 1.f, 0.95f}, RunCase{100.f, 0.f, 2.f, 1.95f},
                                           RunCase{0.f, 0.f, 1.f, 0.15f}, RunCase{60.f, 80.f, 0.1f, 0.15f},
                                           RunCase{-5.f, 80.f, 1.f, 0.95f}));

TEST_F(TournamentWidgetsTest, ADelayedRunSetTwiceRunsOnceWithTheSecondColour) {
    LineTournamentItem* line = NewLine(60.f, 80.f, 1.f);
    line->InitLine();
    int finished = 0;
    line->SetActionWhenFinishRunLine([&finished] { ++finished; });
    line->RunLineDelay(0.5f, engine::Color(1.f, 0.f, 0.f, 1.f));
    line->RunLineDelay(0.5f, engine::Color(0.f, 0.f, 1.f, 1.f));
    StepSeconds(0.4f);
    EXPECT_FALSE(line->imageStraightLine->gameObject()->activeSelf());
    // At 2.4 s in total, a run starting at 0.5 s and lasting 0.95 s is long over. Had the first
    // delayed run survived the second call, the finish callback would have counted two.
    StepSeconds(2.f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(line->imageStraightLine->color, engine::Color(0.f, 0.f, 1.f, 1.f));
}

TEST_F(TournamentWidgetsTest, BlinkingLeavesLinesAndOutlinesFullyVisible) {
    LineTournamentItem* line = NewLine(60.f, 80.f, 1.f);
    line->ShowLine(engine::Color::white());
    TournamentCharacterItem* card = TournamentCharacterItem::Create(canvasObject, "Card");
    card->ShowOutline();
    line->BlinkingLine();
    card->BlinkingOutLine();
    // Samples the blink midway, where the alpha must have dropped; without this check a blink that
    // did nothing would also pass the final one.
    StepSeconds(0.3f);
    EXPECT_LT(line->imageCorner->color.a, 0.9f);
    EXPECT_LT(card->imageOutLine->color.a, 0.9f);
    // At 0.85 s the blink has ended and the alpha must be back at exactly 1, not at whatever value
    // the last frame happened to leave.
    StepSeconds(0.55f);
    for (engine::Image* image : {line->imageCorner.get(), line->imageStraightLine.get(), line->imageHorizontalLine.get(),
                                 card->imageOutLine.get()})
        EXPECT_FLOAT_EQ(image->color.a, 1.f);
}

TEST_F(TournamentWidgetsTest, AnEntrantsCardSignalsHalfASecondAfterItsRevealAndThePlayersNever) {
    int signals = 0;
    GlobalInfo::actionUpdateOpponentTournament.Add(driver, [&signals] { ++signals; });
    TournamentCharacterItem* player = TournamentCharacterItem::Create(canvasObject, "Player");
    TournamentCharacterItem* entrant = TournamentCharacterItem::Create(canvasObject, "Entrant");
    player->SetData(1, 0);
    player->InitItem(SpriteHandle("Flag_US"), "YOU", true);
    entrant->SetData(2, 1);
    entrant->InitItem(SpriteHandle("Flag_VN"), "P1_3", false);
    EXPECT_TRUE(player->characterObject->activeSelf());
    EXPECT_FALSE(entrant->characterObject->activeSelf());
    EXPECT_TRUE(entrant->searchCharacterObject->activeSelf());
    // The icon follows from the data set earlier: fighter 2 with skin 1 gives Avatar_2_1.
    EXPECT_EQ(entrant->GetIconCharacter(), SpriteHandle("Avatar_2_1"));
    EXPECT_EQ(entrant->GetNameCharacter(), "P1_3");
    for (auto* card : {player, entrant}) {
        // Both cards get the same clock and the same start, so the player's silence cannot be put
        // down to a missing timer.
        card->SetTimeShow(2.f);
        card->StartFindOpponent();
    }
    // The clock of 2 s reveals the card and the signal follows 0.5 s later, hence 2.5 s.
    const float took = SecondsUntil([&signals] { return signals > 0; }, 5.f);
    EXPECT_NEAR(took, 2.5f, 0.05f);
    EXPECT_TRUE(entrant->characterObject->activeSelf());
    EXPECT_EQ(entrant->animatorItem->currentStateName(), TournamentCharacterItem::kShowCharacter);
    StepSeconds(5.f);
    EXPECT_EQ(signals, 1) << "the player's card never signals";

    // The losing animation's event greys the card.
    entrant->RunAnimatorLose();
    StepSeconds(0.6f);
    EXPECT_TRUE(entrant->iconLoseObject->activeSelf());
    EXPECT_TRUE(entrant->nameCharacterGray->gameObject()->activeSelf());
    // The getter still returns the name after the grey label has taken over the display.
    EXPECT_EQ(entrant->GetNameCharacter(), "P1_3");
}
