// The battle menu: the opening's timeline, the match clock and double damage, the pause and
// absence penalties, the knock-out and the end routing.
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/LocalLeaderboard.h"
#include "tests/e2e/BattleFixture.h"

namespace battle {
namespace {

using engine::Vector3;

class BattleMenuTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The list covers every screen named in the knock-out table plus the ranking popup that
        // can come before it and the pause popup. A new end route needs its identifier here as
        // well as in that table.
        StandIns({"Popup/LosePopup", "Popup/WinPopup", "Popup/WinBossPopup", "Popup/RankingPopup",
                  "Popup/TournamentPopup", "Menu/TournamentMenu", "Popup/PausePopup"});
    }
    // Both fighters stand still, so only the test decides the fight.
    void Freeze() {
        // With both paused, any HP that changes afterwards was taken by the test or by a penalty,
        // never by a blow.
        for (BaseCharacter* f : {Player(), Enemy()}) f->SetIsPause(true);
    }
    bool Shown(const char* id) const { return CanvasManager::IsSpecificUIShown(id) != nullptr; }
};

// One case each for a normal fight, a boss fight and the Chinese banner. The fighters are parked
// off to the sides until the intro ends, while the fight goes live on its own timer, so the two
// ends are checked separately.
TEST_F(BattleMenuTest, TheOpeningParksTheFightersRunsTheIntroBesideTheReadyBannerAndGoesLiveAfterThreeSeconds) {
    struct Case {
        bool boss, china;
        const char* banner;
    } cases[] = {{false, false, "StartPlayAnim"}, {true, false, "StartPlayAnim"}, {false, true, "StartPlayAnim_China"}};
    BootForBattle();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boss << c.china);
        // This flag is static and outlives the battle, so it is set for each case before the menu
        // opens and put back to false after the loop.
        GameManager::isChineseLanguage = c.china;
        HandOver(1, c.boss ? 26 : 2, 0, 0, c.boss);
        Load();
        BattleMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        // Read before the intro moves anyone, then used after it to check that the player is back
        // on the spot.
        const Vector3 spawn = map->p1SpawnPoint->position();
        EXPECT_FLOAT_EQ(Player()->transform()->position().x, -200.f);
        EXPECT_FLOAT_EQ(Enemy()->transform()->position().x, 200.f);
        EXPECT_TRUE(Player()->isPause());
        EXPECT_EQ(menu->warningBossObject->activeSelf(), c.boss);
        // A boss fight shows its warning for 2 s first, which shifts the whole timeline: the
        // banner is expected by 2.05 s instead of 0.05 s.
        const float warning = c.boss ? 2.f : 0.f;
        StepSeconds(warning + 0.05f);
        EXPECT_FALSE(menu->warningBossObject->activeSelf());
        EXPECT_EQ(menu->playedStartState, c.banner);
        EXPECT_FALSE(menu->isLive);
        // The menu already counts as in the fight during the banner, although isLive is still
        // false. The two flags are not interchangeable.
        EXPECT_TRUE(menu->isInFighter);
        // Live one frame and 3 s after the banner, whether or not the intro has ended.
        StepSeconds(2.9f);
        // 2.95 s after the warning, so still short of the 3 s the banner needs.
        EXPECT_FALSE(manager->inBattle);
        // Brings the total to 3.1 s after the warning, which leaves room for the extra frame.
        StepSeconds(0.15f);
        EXPECT_TRUE(menu->isLive);
        EXPECT_TRUE(manager->inBattle);
        EXPECT_TRUE(manager->GameInputController->activeSelf());
        EXPECT_FALSE(Player()->isPause());
        // When the intro ends: fighters back, HUD bound.
        ASSERT_TRUE(RunUntil([&] { return Player()->battleInfo.get() == menu->AreaP1.get(); }, 20.f));
        EXPECT_NEAR(Player()->transform()->position().x, spawn.x, 0.5f);
        EXPECT_TRUE(menu->ButtonPause->interactable);
        StepSeconds(0.5f);
        EXPECT_NEAR(menu->Holder->alpha(), 1.f, 1e-3f);
        // The menu goes before the battle it shows, and the unload gets 0.2 s to finish, so the
        // next case starts with neither.
        CanvasManager::Pop(BattleMenu::kIdentifier);
        StartCoroutineOn(manager->UnloadBattle());
        StepSeconds(0.2f);
    }
    GameManager::isChineseLanguage = false;
}

TEST_F(BattleMenuTest, DoubleDamageStartsOnceAtThirtySecondsOfLiveScaledTime) {
    BootForBattle();
    BattleMenu* menu = Live();
    ASSERT_NE(menu, nullptr);
    Freeze();
    int raised = 0;
    // The listener captures a local variable by reference, so its id is kept and it is removed
    // before the test returns.
    const uint64_t id = BattleMenu::EventUpdateX2Damge.Add([&] { ++raised; });
    const float atLive = BattleMenu::MatchTime;
    // The clock counts from the moment the fight goes live, not from the opening, so at most a few
    // frames have been added.
    EXPECT_LT(atLive, 0.05f);
    // Frames at time scale 0 add nothing.
    engine::Time::SetTimeScale(0.f);
    StepSeconds(5.f);
    EXPECT_FLOAT_EQ(BattleMenu::MatchTime, atLive);
    engine::Time::SetTimeScale(1.f);
    // Stops just short of the limit to prove that nothing switches early. The result of RunUntil
    // is not checked, because the expectations after it would fail if the clock had not got there.
    RunUntil([] { return BattleMenu::MatchTime >= 29.9f; }, 40.f);
    EXPECT_FALSE(GlobalInfo::IsMultipDame);
    EXPECT_EQ(raised, 0);
    RunUntil([] { return BattleMenu::MatchTime >= 30.f; }, 1.f);
    EXPECT_TRUE(GlobalInfo::IsMultipDame);
    EXPECT_EQ(GlobalInfo::MultipX2Dame(), 2);
    EXPECT_TRUE(menu->X2DamgeObj->activeSelf());
    EXPECT_EQ(raised, 1);
    // The clock is now near 35 s and still above the limit, so this catches an event raised per
    // frame instead of once.
    StepSeconds(5.f);
    EXPECT_EQ(raised, 1);
    // The knock-out stops the clock.
    Enemy()->SetHP(0);
    // Read without a step after the HP reaches zero: not even one more frame may be added to the
    // clock.
    const float atEnd = BattleMenu::MatchTime;
    StepSeconds(2.f);
    EXPECT_FLOAT_EQ(BattleMenu::MatchTime, atEnd);
    BattleMenu::EventUpdateX2Damge.Remove(id);
}

// The charge is 30 HP times the whole seconds plus one: 0.5 s gives 1 x 30 = 30, 9.99 s gives 10 x
// 30 = 300, and exactly 5 s already starts a sixth second, so 180. From 10 s on the battle is lost
// instead.
TEST_F(BattleMenuTest, PausesAndAbsencesCostThirtyHpPerStartedSecondAndLoseFromTenSeconds) {
    BootForBattle();
    struct Case {
        bool backToApp;
        float seconds;
        int hpLost;  // -1: the battle is lost
    } cases[] = {
        {false, 0.5f, 30}, {false, 9.5f, 300}, {false, 9.99f, 300}, {false, 10.f, -1},
        {true, 5.f, 180},  {true, 12.f, -1},   {true, 45.f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.backToApp << " " << c.seconds);
        BattleMenu* menu = Live();
        ASSERT_NE(menu, nullptr);
        Freeze();
        const int hp = Player()->HP();
        // A pause and an absence from the app enter by different methods but follow the same price
        // list. For absences, 12 s lies below the second argument of 30 and 45 s above it, and
        // both lose.
        if (c.backToApp)
            menu->ActionWhenBackGame(c.seconds, 30.f);
        else
            menu->ActionWhenFinishPause(c.seconds);
        if (c.hpLost >= 0) {
            EXPECT_EQ(hp - Player()->HP(), c.hpLost);
            EXPECT_FALSE(Player()->isDead());
        } else {
            EXPECT_TRUE(RunUntil([&] { return Shown("Popup/LosePopup"); }, 5.f));
            EXPECT_TRUE(Player()->isDead());
            // A loss by time marks the player dead without touching its HP, so code that looks for
            // HP of zero would miss it.
            EXPECT_EQ(Player()->HP(), hp);
            // The lost battle must not leave time stopped, or the end screen's timing would stand
            // still.
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
        }
        // Clears the lose popup and the menu, otherwise Shown() in the next losing case would find
        // the old popup at once.
        CanvasManager::PopAllLayer(boot::eUILayer::Popup);
        CanvasManager::PopAllLayer(boot::eUILayer::Menu);
        StartCoroutineOn(manager->UnloadBattle());
        StepSeconds(0.2f);
    }
    // Before the fight is live nothing is charged, and a long absence only lets time run again.
    HandOver(1, 2);
    Load();
    BattleMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Forced by hand to reach the state in which penalties do not apply.
    menu->isInFighter = false;
    const int hp = Player()->HP();
    menu->ActionWhenFinishPause(9.f);
    // Time is stopped first, so that a scale of 1 afterwards can be credited to
    // ActionWhenBackGame.
    engine::Time::SetTimeScale(0.f);
    menu->ActionWhenBackGame(45.f, 30.f);
    RunUntil([] { return engine::Time::timeScale() == 1.f; }, 5.f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    // In a fight the 9 s pause alone would have cost 10 x 30 = 300 HP.
    EXPECT_EQ(Player()->HP(), hp);
    EXPECT_FALSE(Player()->isDead());
}

TEST_F(BattleMenuTest, TheHudFadesWithItsPresetsEndsTimingAndEase) {
    BootForBattle();
    BattleMenu* menu = Live();
    ASSERT_NE(menu, nullptr);
    Freeze();
    ValueTween fade;
    // The first value is the alpha of the shown HUD, the second that of the hidden one. Neither is
    // 0 or 1, so a fade that ignored the preset would not match.
    fade.V2End = {0.7f, 0.2f};
    fade.Duration = 1.f;
    fade.ease = engine::Ease::Linear;
    menu->valueCanvasGroup = fade;
    engine::CanvasGroup* hud = menu->Holder.get();
    ASSERT_NE(hud, nullptr);
    menu->PlayAnimCanvasGroup(false);
    StepSeconds(1.1f);
    EXPECT_NEAR(hud->alpha(), 0.2f, 1e-3f);
    menu->PlayAnimCanvasGroup(true);
    // Half of a linear 1 s fade from 0.2 to 0.7 gives 0.2 + 0.5 x 0.5 = 0.45. Another ease could
    // miss this value and still reach the right end.
    StepSeconds(0.5f);
    EXPECT_NEAR(hud->alpha(), 0.45f, 0.05f);
    StepSeconds(0.6f);
    EXPECT_NEAR(hud->alpha(), 0.7f, 1e-3f);
    // Without a preset the HUD is left as it is.
    menu->valueCanvasGroup.reset();
    // With the preset still in place this call would have faded to 0.2.
    menu->PlayAnimCanvasGroup(false);
    StepSeconds(0.5f);
    EXPECT_NEAR(hud->alpha(), 0.7f, 1e-3f);
}

// A battle whose pause popup is not built.
class BattleWithoutPausePopupTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The pause popup is left out on purpose, so that pushing it fails.
        StandIns({"Popup/LosePopup", "Popup/WinPopup", "Popup/WinBossPopup"});
    }
};

TEST_F(BattleWithoutPausePopupTest, APausePopupThatDoesNotOpenGivesTimeBackAndTheFightGoesOn) {
    BootForBattle();
    BattleMenu* menu = Live();
    ASSERT_NE(menu, nullptr);
    // Kept to show that the match really runs on: over the 2 s that follow the clock must gain
    // more than 1 s, which a time scale of 1 restored at the last moment would not give.
    const float clock = BattleMenu::MatchTime;
    menu->Pause();
    // Well past the popup fade, which alone would stop time.
    StepSeconds(2.f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(menu->isPause);
    EXPECT_GT(BattleMenu::MatchTime, clock + 1.f);
    EXPECT_TRUE(Log().Contains("\"Popup/PausePopup\" did not open", engine::LogLevel::Warning));
    // The button works again.
    menu->Pause();
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

// Each row ends a fight and names the screen expected. Points depend on story progress: none at 0,
// 20 at 1 and 10 at 4, and none for a loss, a tournament or another mode.
TEST_F(BattleMenuTest, TheKnockOutPicksTheWinnerAndRoutesByModeProgressAndBoss) {
    BootForBattle(0);
    struct Case {
        const char* name;
        int progress;
        GameMode mode;
        bool boss, tournament, playerWins, bothDie;
        const char* screen;
        int scoreAdded;
    } cases[] = {
        {"first story win", 0, GameMode::VERSUS, false, false, true, false, "Popup/WinPopup", 0},
        {"second story win", 1, GameMode::VERSUS, false, false, true, false, "Popup/WinPopup", 20},
        {"later story win", 4, GameMode::VERSUS, false, false, true, false, "Popup/WinPopup", 10},
        {"boss win", 4, GameMode::VERSUS, true, false, true, false, "Popup/WinBossPopup", 10},
        {"loss", 4, GameMode::VERSUS, false, false, false, false, "Popup/LosePopup", 0},
        {"both down at once", 4, GameMode::VERSUS, false, false, true, true, "Popup/LosePopup", 0},
        {"tournament win", 4, GameMode::VERSUS, false, true, true, false, "Menu/TournamentMenu", 0},
        {"tournament loss", 4, GameMode::VERSUS, false, true, false, false, "Menu/TournamentMenu", 0},
        {"another mode's win", 4, GameMode::SURVIVAL, false, false, true, false, "Popup/TournamentPopup", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data->SetStoryModeProgress(c.progress);
        data->SetCurrentGameMode(c.mode);
        data->SetHasShowFreeBooster(false);
        GameManager::isPlayTournament = c.tournament;
        // A tournament loss records the current step, 3, and a win leaves -1. Both are set anew
        // per case because a lost case changes the second.
        GameManager::Live()->numberStepTournament = 3;
        GameManager::Live()->numberStepPlayerLoseInTournament = -1;
        HandOver(1, c.boss ? 26 : 2, 0, 0, c.boss);
        Load();
        BattleMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(RunUntil([&] { return manager->inBattle; }, 10.f));
        Freeze();
        // The score adds up over the cases, so the difference is compared, not the total.
        const int score = LocalLeaderboard::I()->Data().myscore;
        pushed.clear();
        if (c.bothDie) {
            // Both fall before the next step, the enemy first. The order must not make the player
            // the winner: the case expects the lose popup.
            Enemy()->SetHP(0);
            Player()->SetHP(0);
        } else {
            (c.playerWins ? Enemy() : Player())->SetHP(0);
        }
        Step();
        // The winner stands, the loser falls, the banner shows for a second.
        EXPECT_TRUE(RunUntil([&] { return menu->KO_Anim->activeSelf(); }, 1.f));
        EXPECT_FALSE(menu->isLive);
        Enemy()->SetHP(0);  // an end event after the knock-out is ignored
        // The ranking popup is waited for until it closes.
        EXPECT_TRUE(RunUntil(
            [&] {
                // The predicate also acts: it closes the ranking popup as soon as it appears,
                // since the end screen waits for that.
                if (std::string(c.screen) != "Popup/RankingPopup" && Shown("Popup/RankingPopup"))
                    CanvasManager::Pop("Popup/RankingPopup");
                return Shown(c.screen);
            },
            3.f))
            << testing::PrintToString(pushed);
        EXPECT_EQ(BattleMenu::LastEndScreen, c.screen);
        EXPECT_EQ(LocalLeaderboard::I()->Data().myscore - score, c.scoreAdded);
        const bool ranking = std::find(pushed.begin(), pushed.end(), "Popup/RankingPopup") != pushed.end();
        EXPECT_EQ(ranking, c.scoreAdded > 0);
        // The free booster flag is set by the second story win alone.
        EXPECT_EQ(data->HasShowFreeBooster(), c.progress == 1 && c.playerWins && !c.bothDie && !c.tournament);
        if (c.tournament) {
            auto* bracket = dynamic_cast<EndScreenStandIn*>(CanvasManager::IsSpecificUIShown("Menu/TournamentMenu"));
            ASSERT_NE(bracket, nullptr);
            EXPECT_FALSE(KivFramework::UI::GetParamOr<bool>(bracket->params, 0, true));  // shorter than 30 s
            EXPECT_EQ(GameManager::Live()->numberStepPlayerLoseInTournament, c.playerWins ? -1 : 3);
        }
        // Static as well, so it is cleared before the menus and the battle are taken down.
        GameManager::isPlayTournament = false;
        CanvasManager::PopAllLayer(boot::eUILayer::Popup);
        CanvasManager::PopAllLayer(boot::eUILayer::Menu);
        StartCoroutineOn(manager->UnloadBattle());
        StepSeconds(0.3f);
    }
}

}  // namespace
}  // namespace battle
