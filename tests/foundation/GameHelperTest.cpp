/*
 * Exercises a set of static gameplay helpers: time formatting, shuffling, 2D angles and rotation,
 * character filtering, signed random values, depth ordering and scene listing. The random tests
 * rely on the engine's global generator, so they seed it right before the draws they compare; a
 * draw added in between would shift the sequence. The last test creates objects and loads scenes,
 * so it runs on the engine fixture, while the others are plain tests.
 */
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "foundation/GameHelper.h"

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

using engine::Vector2;
using engine::Vector3;

namespace {

// Adds nothing to the engine fixture; it gives the scene-dependent test a suite name separate from
// the plain GameHelper tests.
class GameHelperTest : public engine::testing::EngineTest {};

TEST(GameHelper, TimeFormatFollowDay) {
    struct Case {
        float seconds;
        const char* want;
    };
    // Below one day the fields are hours, minutes and seconds; from one day on they are days,
    // hours and minutes. 90061 = 86400 + 3600 + 60 + 1 gives 01d:01h:01, and the odd second is
    // dropped. Rounding up comes before the choice of format, so 86399.5 already counts as a full
    // day.
    const Case cases[] = {
        {0.f, "00h:00m:00"},        {59.f, "00h:00m:59"},
        {59.2f, "00h:01m:00"},  // rounded up to the next whole second
        {3661.f, "01h:01m:01"},     {86399.f, "23h:59m:59"},
        {86399.5f, "01d:00h:00"},   {86400.f, "01d:00h:00"},
        {90061.f, "01d:01h:01"},  // the third field is minutes
        {8640000.f, "100d:00h:00"}, {std::nanf(""), "00h:00m:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameHelper::TimeFormatFollowDay(c.seconds), c.want) << c.seconds;
    // Out of the int range: clamped, never undefined.
    EXPECT_EQ(GameHelper::TimeFormatFollowDay(1e30f).substr(0, 7), "24855d:");
    // Division truncates toward zero, so -61 splits into 0 hours, -1 minute and -1 second, and the
    // sign shows in both nonzero fields.
    EXPECT_EQ(GameHelper::TimeFormatFollowDay(-61.f), "00h:-01m:-01");
}

TEST(GameHelper, ShuffleIsTheSeededFisherYates) {
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);

    // The same draws by hand: j from [i, n) for every i below the last.
    engine::Random::InitState(42);
    std::vector<int> expected = list;
    for (int i = 0; i < 9; ++i)
        std::swap(expected[static_cast<size_t>(i)],
                  expected[static_cast<size_t>(engine::Random::Range(i, 10))]);
    // The draw that follows the nine swaps marks the position in the random sequence; the same
    // value after the real shuffle proves that it consumed equally many draws.
    const int nextAfterExpected = engine::Random::Range(0, 1000000);

    engine::Random::InitState(42);
    GameHelper::Shuffle(list);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(engine::Random::Range(0, 1000000), nextAfterExpected);  // exactly n - 1 draws

    // The same seed and the same starting order must give the same permutation, so a shuffle can
    // be replayed.
    engine::Random::InitState(42);
    std::vector<int> again(10);
    std::iota(again.begin(), again.end(), 0);
    GameHelper::Shuffle(again);
    EXPECT_EQ(again, list);
}

TEST(GameHelper, ShuffleOfShortListsDrawsNothing) {
    enum class Kind { A, B };
    engine::Random::InitState(7);
    // Records the first draw after seed 7. If either shuffle below drew a number, the final draw
    // would come from a later position in the sequence.
    const int first = engine::Random::Range(0, 1000000);
    engine::Random::InitState(7);
    std::vector<Kind> empty;
    std::vector<Kind> one{Kind::B};
    GameHelper::Shuffle(empty);
    GameHelper::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<Kind>{Kind::B});
    EXPECT_EQ(engine::Random::Range(0, 1000000), first);
}

TEST(GameHelper, Angles) {
    const float pi = 3.14159265f;
    // The angle is that of the vector from the first point to the second, here (1,1). The 3D
    // overloads ignore z: the next line compares (1,1) with (0,1), a step of (-1,0), which is pi.
    EXPECT_FLOAT_EQ(GameHelper::GetAngleInRadian(Vector2(0, 0), Vector2(1, 1)), pi / 4);
    EXPECT_FLOAT_EQ(GameHelper::GetAngleInRadian(Vector3(1, 1, 9), Vector3(0, 1, -3)), pi);
    EXPECT_FLOAT_EQ(GameHelper::GetAngleInDegree(Vector2(2, 2), Vector2(2, 5)), 90.f);
    EXPECT_FLOAT_EQ(GameHelper::GetAngleInDegree(Vector3(1, 1, 5), Vector3(1, -3, -2)), -90.f);
    // With a single argument the vector itself is the direction, measured from the positive x
    // axis.
    EXPECT_FLOAT_EQ(GameHelper::GetAngleInDegree(Vector3(-1, 0, 4)), 180.f);
    EXPECT_FLOAT_EQ(GameHelper::GetAngleInDegree(Vector3(1, 1, 0)), 45.f);

    struct Case {
        Vector2 v;
        float angle;
        Vector2 want;
    };
    const Case turns[] = {
        {{1, 0}, 90, {0, 1}},  // counter-clockwise
        {{1, 0}, -90, {0, -1}},
        {{0, 2}, 180, {0, -2}},
        {{3, 4}, 0, {3, 4}},
    };
    for (const auto& c : turns) {
        Vector2 got = GameHelper::Rotate(c.v, c.angle);
        // A tolerance is needed because the cosine of 90 degrees does not come out as exactly zero
        // in float.
        EXPECT_NEAR(got.x, c.want.x, 1e-5f) << c.angle;
        EXPECT_NEAR(got.y, c.want.y, 1e-5f) << c.angle;
    }
    // The 3D form turns about the back axis: the other way round in x-y, z kept.
    Vector3 r3 = GameHelper::Rotate(Vector3(1, 0, 2), 90);
    EXPECT_NEAR(r3.x, 0.f, 1e-5f);
    EXPECT_NEAR(r3.y, -1.f, 1e-5f);
    EXPECT_NEAR(r3.z, 2.f, 1e-5f);
}

TEST(GameHelper, Filter) {
    // The second argument is a set of characters to remove wherever they occur, not a substring to
    // match.
    EXPECT_EQ(GameHelper::Filter("a-b_c-", "-_"), "abc");
    EXPECT_EQ(GameHelper::Filter("hello", 'l'), "heo");
    EXPECT_EQ(GameHelper::Filter("hello", ""), "hello");
    EXPECT_EQ(GameHelper::Filter("", "x"), "");
}

TEST(GameHelper, GetRandom1DrawsBothSignsWithinTheRange) {
    engine::Random::InitState(3);
    int negatives = 0;
    for (int i = 0; i < 200; ++i) {
        const float v = GameHelper::GetRandom1(2.f, 5.f);
        EXPECT_GE(std::fabs(v), 2.f);
        EXPECT_LE(std::fabs(v), 5.f);
        if (v < 0) ++negatives;
    }
    // A fair sign gives about 100 negatives in 200 draws; the wide band rejects a one-sided result
    // without depending on the exact sequence.
    EXPECT_GT(negatives, 60);
    EXPECT_LT(negatives, 140);
}

TEST_F(GameHelperTest, OrderByYAndLoadedScenes) {
    engine::GameObject* go = engine::GameObject::Create("g");
    go->transform()->set_position(Vector3(3, 250, 9));
    GameHelper::OrderByY(go->transform());
    // z is overwritten with y / 100, so 250 gives 2.5 and the old 9 is lost; x and y stay.
    EXPECT_EQ(go->transform()->position(), Vector3(3, 250, 2.5f));

    engine::SceneManager::Register("Hub", [](engine::Scene&) {});
    engine::SceneManager::Register("Battle", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Hub");
    // Additive mode keeps Hub loaded; both names are then expected in load order.
    engine::SceneManager::LoadScene("Battle", engine::LoadSceneMode::Additive);
    EXPECT_EQ(GameHelper::GetAllScenes(), (std::vector<std::string>{"Hub", "Battle"}));
}

}  // namespace
