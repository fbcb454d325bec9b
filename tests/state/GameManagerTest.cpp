/*
 * Tests GameManager in isolation: parsing the remote text for interrupt adverts, looking up
 * Christmas rewards by hero, telling whether a new day has begun, and switching scene objects, the
 * canvas camera and the language check. Tests of instance methods spawn a manager and call it
 * directly, without stepping a frame, while the camera and language tests use static methods and
 * need no manager. Parsed settings stay on the manager between calls, so the parsing test loads
 * known values before each case. The day test drives both inputs itself, the engine clock and the
 * date kept in PlayerPrefs.
 */
#include "state/GameManager.h"

#include "combat/BattleCamera.h"
#include "engine/core/Time.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/CanvasManager.h"
#include "services/UtcDateTime.h"
#include "state/GameData.h"

#include <chrono>
#include <string>

using KivFramework::UtcDateTime;

namespace {

class GameManagerTest : public engine::testing::EngineTest {
protected:
    // A manager outside the boot: no frame is stepped, so its first frame never runs.
    GameManager* Spawn() { return engine::GameObject::Create("GameManager")->AddComponent<GameManager>(); }

    // Builds a clock time from a UTC calendar date, at noon unless an hour is given. The cast
    // converts to the clock's own unit, which SetUtcNow works with.
    static engine::Clock::TimePoint Utc(int y, int mo, int d, int h = 12) {
        const auto t = UtcDateTime::FromCivil(y, mo, d, h, 0, 0).value();
        return std::chrono::time_point_cast<engine::Clock::TimePoint::duration>(t);
    }
};

// One input text and the values the three settings must hold after it is parsed.
struct InterruptCase {
    const char* text;
    int show, stop;
    float seconds;
    const char* logged;  // nullptr: nothing logged
};

}  // namespace

// Every case starts from 3;7;40, so a field that keeps its value shows it.
TEST_F(GameManagerTest, InterruptStartFieldsParseInOrderAndStopAtTheFirstBadOne) {
    // Fields are read from left to right. A bad one becomes 0 and ends the parse, so later fields
    // keep their old values: "x;5;12" after 3;7;40 gives 0, 7, 40. A missing third field logs the
    // same error but keeps 40. Fractions and numbers too large for an int are bad levels, "inf" is
    // refused although it is valid float text, and a fourth field is ignored.
    const InterruptCase cases[] = {
        {"0;-1;30", 0, -1, 30.f, nullptr},
        {" 2 ; 9 ; 12.5 ", 2, 9, 12.5f, nullptr},
        {"x;5;12", 0, 7, 40.f, "Level Show Ads Interrup Wrong"},
        {"2;y;12", 2, 0, 40.f, "Level Stop Ads Interrup Wrong"},
        {"2;5;z", 2, 5, 0.f, "Time Pause Application Show Ads Interrup Wrong"},
        {"2;5;inf", 2, 5, 0.f, "Time Pause Application Show Ads Interrup Wrong"},
        {"2;5", 2, 5, 40.f, "Time Pause Application Show Ads Interrup Wrong"},
        {"", 0, 7, 40.f, "Level Show Ads Interrup Wrong"},
        {"1.5;5;12", 0, 7, 40.f, "Level Show Ads Interrup Wrong"},
        {"99999999999;5;12", 0, 7, 40.f, "Level Show Ads Interrup Wrong"},
        {"4;8;16;extra", 4, 8, 16.f, nullptr},
    };
    GameManager* gm = Spawn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        gm->GetDataShowAdsInterrup("3;7;40");
        // The log is cleared after the known values are loaded, so the counts below belong to the
        // tested text alone.
        Log().Clear();
        gm->GetDataShowAdsInterrup(c.text);
        EXPECT_EQ(gm->LevelShowAdsInterrup(), c.show);
        EXPECT_EQ(gm->LevelStopShowAdsInterrup(), c.stop);
        EXPECT_FLOAT_EQ(gm->TimePauseApplicationShowAdsInterrup(), c.seconds);
        if (c.logged) {
            EXPECT_EQ(Log().Count(c.logged), 1u);
        } else {
            EXPECT_EQ(Log().Lines().size(), 0u);
        }
    }
}

TEST_F(GameManagerTest, InterruptStartDefaultsUntilTheRemoteValueIsRead) {
    GameManager* gm = Spawn();
    EXPECT_EQ(gm->LevelShowAdsInterrup(), 0);
    EXPECT_EQ(gm->LevelStopShowAdsInterrup(), -1);
    EXPECT_FLOAT_EQ(gm->TimePauseApplicationShowAdsInterrup(), 30.f);
    // An oversized value is refused whole.
    gm->GetDataShowAdsInterrup("3;7;40");
    // The text is 71680 digits with no separator. Parsed normally, it would overflow and set the
    // first field to 0, as 99999999999 does above; the 3 that remains shows the size is checked
    // before any parsing.
    gm->GetDataShowAdsInterrup(std::string(70 * 1024, '1'));
    EXPECT_EQ(gm->LevelShowAdsInterrup(), 3);
    EXPECT_FLOAT_EQ(gm->TimePauseApplicationShowAdsInterrup(), 40.f);
}

TEST_F(GameManagerTest, ChristmasHeroLookupsReadTheFirstTripleOfTheHero) {
    struct Case {
        // Heroes without a triple give -1 for both lookups. 5 and 2 occur among the rewards and
        // groups but not as heroes, so a search that matched any number of a triple would fail on
        // them.
        int hero, reward, group;
    } const cases[] = {{62, 2, 5}, {63, 5, 6}, {64, -1, -1}, {5, -1, -1}, {2, -1, -1}};
    GameManager* gm = Spawn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hero);
        EXPECT_EQ(gm->GetIndexHeroRewardChristmasEndless(c.hero), c.reward);
        EXPECT_EQ(gm->GetIndexGroupHeroRewardChristmasEndless(c.hero), c.group);
    }
}

TEST_F(GameManagerTest, IsDayFirstStoresTodayThenComparesDaysOfTheYear) {
    GameManager* gm = Spawn();
    engine::Clock::SetUtcNow(Utc(2024, 3, 10), false);
    // The first call finds no stored day, so it stores today at midnight and answers false.
    EXPECT_FALSE(gm->IsDayFirst());
    EXPECT_EQ(engine::PlayerPrefs::GetString("DayFisrt"), "03/10/2024 00:00:00");
    EXPECT_FALSE(gm->IsDayFirst());  // the same day
    // Midnight is the earliest moment of the next day, so a comparison based on 24 elapsed hours
    // would fail here: only 12 have passed since noon.
    engine::Clock::SetUtcNow(Utc(2024, 3, 11, 0), false);
    EXPECT_TRUE(gm->IsDayFirst());
    EXPECT_EQ(engine::PlayerPrefs::GetString("DayFisrt"), "03/10/2024 00:00:00");  // never rewritten

    // Only the day of the year counts: New Year's day after New Year's Eve is no new day.
    engine::PlayerPrefs::SetString("DayFisrt", "12/31/2024 00:00:00");
    // 2024 is a leap year, so the stored day is number 366 and today is number 1. The answer is
    // true only for a larger number, not merely a different one.
    engine::Clock::SetUtcNow(Utc(2025, 1, 1), false);
    EXPECT_FALSE(gm->IsDayFirst());

    // Text that is no date gives false and is left in place instead of being replaced by today.
    engine::PlayerPrefs::SetString("DayFisrt", "yesterday");
    EXPECT_FALSE(gm->IsDayFirst());
    EXPECT_EQ(engine::PlayerPrefs::GetString("DayFisrt"), "yesterday");
}

TEST_F(GameManagerTest, PresentationSwitchesTouchOnlyWhatTheSceneProvides) {
    GameManager* gm = Spawn();
    // Nothing provided: every call is a no-op.
    gm->ShowSnowUI(true);
    gm->ShowControlButton(false);
    gm->HideCharacterUI();
    EXPECT_EQ(gm->GettransformCharacterUI(), nullptr);

    engine::GameObject* snow = engine::GameObject::Create("Snow");
    // The object starts inactive, so the first switch has a visible effect to check.
    snow->SetActive(false);
    gm->canvasSnowObject = snow;
    engine::GameObject* rig = engine::GameObject::Create("TouchRig");
    auto* group = rig->AddComponent<engine::CanvasGroup>();
    gm->canvasGroupTouchRig = group;

    gm->ShowSnowUI(true);
    EXPECT_TRUE(snow->activeSelf());
    gm->ShowSnowUI(false);
    EXPECT_FALSE(snow->activeSelf());
    gm->ShowControlButton(false);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    gm->ShowControlButton(true);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
}

TEST_F(GameManagerTest, CanvasCameraSwitchesTheRenderMode) {
    // UICanvas() is static and finds the canvas through the CanvasManager component, so both
    // components must exist before it is called.
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<KivFramework::UI::CanvasManager>();
    engine::Canvas* canvas = KivFramework::UI::CanvasManager::UICanvas();
    ASSERT_NE(canvas, nullptr);

    GameManager::SetCanvasCamera("MergeCamera");
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->renderCameraName, "MergeCamera");
    // Going back to overlay also clears the camera name, so no stale name stays on the canvas.
    GameManager::SetCanvasCamera("");
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->renderCameraName, "");
}

TEST_F(GameManagerTest, ChinaFollowsTheCurrentLanguage) {
    // The switch is asserted because a refused language would leave the old one active and make
    // the check after it meaningless. The answer follows each change, so it must not be cached.
    ASSERT_TRUE(engine::LocalizationManager::SetCurrentLanguage("English"));
    EXPECT_FALSE(GameManager::IsChina());
    ASSERT_TRUE(engine::LocalizationManager::SetCurrentLanguage("Chinese"));
    EXPECT_TRUE(GameManager::IsChina());
}
