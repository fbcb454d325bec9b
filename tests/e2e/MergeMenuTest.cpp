/*
 * Drives the merge screen through the booted game and checks where each fusion leads. Each test
 * boots to a chosen progress, opens the screen on a pair of heroes through the fixture, then steps
 * frames until a screen is pushed or a time has passed. The results are read from the static state
 * the screen shares with the battle, such as the player's fighter and skin, and from the recorded
 * pushes and sounds. Opening clears the list of pushes, so a check on it covers the latest opening
 * only.
 */
#include "tests/e2e/MergeMenuFixture.h"

#include "data/ConfigAnimationMerge.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/AnimationMergeItem.h"
#include "menus/FighterAnimationMergeItem.h"
#include "menus/FighterMergeAnimationItem.h"

#include <gtest/gtest.h>

using merge::MergeTest;
using KivFramework::UI::BaseUIMenu;
using KivFramework::UI::CanvasManager;

// The fusion's results must stand as soon as the screen opens, and the battle must be loaded with
// the fused hero by the time the route's screen is pushed. Later levels stop at the boosters
// first, while the other two cases go straight on.
TEST_F(MergeTest, TheFusedHeroBecomesThePlayersFighterAndTheRouteFollowsTheStory) {
    struct Case {
        const char* name;
        int progress;
        bool tutorial;
        const char* route;
    };
    for (const Case& c : {Case{"tutorial battle", 0, true, "Menu/BattleMenu"}, Case{"before the first win", 0, false, "Menu/FindingMenu"},
                          Case{"later levels", 2, false, "Popup/BoosterPopupNew"}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        BootForBattle(c.progress, !c.tutorial);
        ASSERT_EQ(GlobalInfo::IsInTutorialBattle, c.tutorial);
        // Taken before the screen opens, because the tutorial and first-win routes have already
        // counted the match when their screen appears.
        const int matches = data->GetMatchCount(GameMode::VERSUS);
        MergeMenu* menu = Open(1, 2);
        ASSERT_NE(menu, nullptr);
        const MergeHeroesRecord& fusion = Fusion(1, 2);
        EXPECT_EQ(GameManager::P1FighterID[0], fusion.indexHeroMerge);
        EXPECT_EQ(GameManager::indexConfigMergeCharacter, fusion.id);
        EXPECT_FLOAT_EQ(GameManager::timeRunAnimationAfterMerge, fusion.timeRunAnimationMerge);
        EXPECT_EQ(menu->nameCharacterMerge->text, GlobalInfo::GetNameFighter(fusion.indexHeroMerge));
        // The skins the cards showed pick the fused skin; a pair of skins the fusion lacks gives 0.
        FighterAnimationInMergeMenu* showcase = FighterAnimationInMergeMenu::Get();
        const int skin = ConfigDataManager::configMergeHeroes->GetSkinMergeCharacter(
            showcase->GetIndexSkinCharacterA(), showcase->GetIndexSkinCharacterB(), 1, fusion.indexHeroMerge);
        // A lookup that finds no skin is negative, and the clamp turns it into skin 0.
        EXPECT_EQ(GameManager::IndexSkinMerge, std::max(skin, 0));

        ASSERT_TRUE(RouteReaches(c.route)) << c.route;
        EXPECT_TRUE(manager->IsLoaded());
        EXPECT_EQ(manager->PlayerCharacter()->CharacterId, fusion.indexHeroMerge);
        // This can fail only at progress 0, where the boosters must not be offered; at progress 2
        // the popup is the expected route.
        EXPECT_FALSE(Pushed("Popup/BoosterPopupNew") && c.progress == 0);
        if (c.progress > 0) {
            // The merge screen waits under the boosters; the popup's continue starts the match once.
            EXPECT_TRUE(CanvasManager::IsSpecificUIShown(MergeMenu::kIdentifier));
            EXPECT_EQ(data->GetMatchCount(GameMode::VERSUS), matches);
            auto* boosters = dynamic_cast<battle::EndScreenStandIn*>(CanvasManager::IsSpecificUIShown("Popup/BoosterPopupNew"));
            ASSERT_NE(boosters, nullptr);
            const auto* carry = KivFramework::UI::GetParam<std::function<void()>>(boosters->params, 0);
            ASSERT_NE(carry, nullptr);
            // The copy keeps the callback alive on its own, so the second call stays valid even if
            // the first one closes the popup that holds the parameters.
            const std::function<void()> go = *carry;
            go();
            go();
            EXPECT_TRUE(Pushed("Menu/FindingMenu"));
            EXPECT_EQ(std::count(pushed.begin(), pushed.end(), std::string("Menu/FindingMenu")), 1);
        }
        // Just one more match in each case, also after the continue callback ran twice.
        EXPECT_EQ(data->GetMatchCount(GameMode::VERSUS), matches + 1);
        if (c.tutorial) {
            EXPECT_FALSE(Pushed("Menu/FindingMenu"));
            EXPECT_EQ(data->CurrentGameMode(), GameMode::VERSUS);
            EXPECT_FALSE(showcase->gameObject()->activeSelf()) << "the showcase goes with the merge screen";
        }
        // The tutorial route must have removed the merge screen already when the battle menu is
        // pushed; the other routes get one more frame to close it.
        if (c.progress > 0 || !c.tutorial) Step();
        EXPECT_FALSE(CanvasManager::IsSpecificUIShown(MergeMenu::kIdentifier));
    }
}

// The route needs the stage as the active scene, which may be there before the screen opens or may
// have to load first. Both starts must end at the same screen with the stage active.
TEST_F(MergeTest, TheRouteStartsWhetherOrNotTheStageSceneIsAlreadyActive) {
    for (bool alreadyThere : {true, false}) {
        SCOPED_TRACE(alreadyThere ? "the stage is loaded and active" : "the stage loads now");
        Fresh();
        BootForBattle(0, true);
        const std::string stage = GameManager::Live()->GetCurrentConfigMapItem().nameMap;
        if (!alreadyThere) {
            // Unloading takes frames, so the test waits until the scene can no longer be found;
            // opening earlier would repeat the first case.
            engine::SceneManager::UnloadSceneAsync(stage);
            ASSERT_TRUE(RunUntil([&] { return engine::SceneManager::GetSceneByName(stage) == nullptr; }, 2.f));
        }
        ASSERT_NE(Open(1, 2), nullptr);
        EXPECT_TRUE(RouteReaches("Menu/FindingMenu"));
        EXPECT_EQ(engine::SceneManager::GetActiveScene(), engine::SceneManager::GetSceneByName(stage));
    }
}

TEST_F(MergeTest, ATournamentFusionOpensTheBracketWithTheFusedHeroAndLoadsNoBattle) {
    // Progress 3 without the tutorial would normally lead towards a battle, so only the tournament
    // flag, set before opening, can turn the route to the bracket.
    BootForBattle(3, true);
    GameManager::isPlayTournament = true;
    ASSERT_NE(Open(2, 3), nullptr);
    ASSERT_TRUE(RouteReaches("Menu/TournamentMenu"));
    auto* bracket = dynamic_cast<battle::EndScreenStandIn*>(CanvasManager::IsSpecificUIShown("Menu/TournamentMenu"));
    ASSERT_NE(bracket, nullptr);
    // The default of -1 makes a missing parameter differ from hero 0 or skin 0, so it can't pass
    // for a real value.
    EXPECT_EQ(KivFramework::UI::GetParamOr(bracket->params, 0, -1), Fusion(2, 3).indexHeroMerge);
    EXPECT_EQ(KivFramework::UI::GetParamOr(bracket->params, 1, -1), GameManager::IndexSkinMerge);
    EXPECT_FALSE(manager->IsLoaded());
    EXPECT_FALSE(Pushed("Popup/BoosterPopupNew"));
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(MergeMenu::kIdentifier));
}

TEST_F(MergeTest, APairWithoutAFusionIsRefusedAndTheGameGoesBackToTheHub) {
    BootForBattle(2, true);
    // One pair repeats a hero, the other names an id for which the fixture may find no card and
    // leaves that slot as it was.
    for (auto [a, b] : {std::pair{1, 1}, std::pair{1, 999}}) {
        // Hero 4 is in neither pair, so any write by the refused fusion would show.
        GameManager::P1FighterID = {4};
        Open(a, b);
        EXPECT_TRUE(Log().Contains("have no fusion", engine::LogLevel::Error)) << a << "+" << b;
        EXPECT_TRUE(RunUntil([this] { return Hub() != nullptr && !CanvasManager::IsSpecificUIShown(MergeMenu::kIdentifier); }, 3.f));
        EXPECT_EQ(GameManager::P1FighterID[0], 4) << "the player's fighter stays";
        // Gives a route that was wrongly started time to push its screen or load the battle before
        // the checks below.
        StepSeconds(6.f);
        EXPECT_FALSE(Pushed("Popup/BoosterPopupNew"));
        EXPECT_FALSE(Pushed("Menu/FindingMenu"));
        EXPECT_FALSE(manager->IsLoaded());
    }
}

TEST_F(MergeTest, TheCinematicPlaysOneRecordWithItsSoundAndHidesThePairOnTime) {
    BootForBattle(2, true);
    // Two cinematics: the first hides the pair when its animation ends, the second after its
    // own delay; both at 1 s whatever the other time says.
    auto* table = ConfigDataManager::configAnimationMerge;
    const auto packaged = table->records;
    // With two records the chosen index can only be 0 or 1, which also keeps it inside the seen
    // array.
    table->records.resize(2);
    table->records[0].hideTwoCharacterAfterFinishAnim = true;
    table->records[0].timeRunAnimation = 1.f;
    table->records[0].timeHideTwoCharacter = 0.5f;
    table->records[1].hideTwoCharacterAfterFinishAnim = false;
    table->records[1].timeRunAnimation = 0.5f;
    table->records[1].timeHideTwoCharacter = 1.f;
    for (auto& r : table->records) r.timeShowEffectMerge = 5.f;  // the battle load stays out of the way
    bool seen[2] = {false, false};
    // The screen picks the record itself, so it is reopened until both have been played. If the
    // pick is even, 24 openings miss one of them about once in eight million runs.
    for (int opening = 0; opening < 24 && !(seen[0] && seen[1]); ++opening) {
        // Sounds are counted for each opening, so those of the previous one must go first.
        engine::AudioRecorder::Clear();
        MergeMenu* menu = Open(1, 2);
        ASSERT_NE(menu, nullptr);
        const int k = menu->indexAnimationCurrent;
        seen[k] = true;
        EXPECT_EQ(Played(MenuSoundIndex::FUSION), k == 0 ? 1u : 0u);
        EXPECT_EQ(Played(MenuSoundIndex::FUSION_JUMP), k == 0 ? 0u : 1u);
        EXPECT_FLOAT_EQ(menu->canvasGroupMergeCharacter->alpha(), 0.f);
        FighterAnimationInMergeMenu* showcase = FighterAnimationInMergeMenu::Get();
        Step();
        Step();
        EXPECT_FALSE(showcase->listItem[0]->gameObject()->activeSelf()) << "the card slots give way to the fused hero";
        EXPECT_TRUE(showcase->characterMergeItem->gameObject()->activeSelf());
        EXPECT_FALSE(showcase->listMainMenuRT[2]->IsCreated());
        // Just over 0.7 s in, the 0.5 s decoy time has passed but the real 1 s has not, so reading
        // the wrong field would already have hidden the pair. The next 0.4 s carries the clock
        // past 1 s.
        StepSeconds(0.7f);
        EXPECT_TRUE(menu->twoCharacterObject->activeSelf()) << k;
        StepSeconds(0.4f);
        EXPECT_FALSE(menu->twoCharacterObject->activeSelf()) << k;
        EXPECT_EQ(showcase->animationMergeItem->contain->childCount(), 0);
        CanvasManager::PopSelf(menu);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    // The table is shared configuration, so the packaged records go back once the openings are
    // done.
    table->records = packaged;
}

TEST_F(MergeTest, ScreensDestroyedFromTheCacheHearNoEventAfterwards) {
    BootForBattle(2, true);
    // The merge screen destroyed while its battle load waits on the game manager.
    MergeMenu* menu = Open(1, 2);
    ASSERT_NE(menu, nullptr);
    const AnimationMergeRecord& record = ConfigDataManager::configAnimationMerge->records[static_cast<size_t>(menu->indexAnimationCurrent)];
    // The wait depends on the record that was picked, since each has its own time before the
    // effect and the load that follows it.
    StepSeconds(record.timeShowEffectMerge + 0.8f);
    CanvasManager::PopSelf(menu, /*destroy=*/true);
    StepSeconds(GameManager::timeRunAnimationAfterMerge + 1.f);
    EXPECT_FALSE(Pushed("Popup/BoosterPopupNew"));
    EXPECT_FALSE(manager->IsLoaded());

    // The settings, rating and merge screens closed to the cache and destroyed as the merge
    // screen's load does, then every event they could have heard.
    for (const char* id : {"Popup/SettingPopup", "Popup/RatePopup", "Menu/MergeMenu"}) {
        // Comparing with a std::string compares the text rather than the pointers. The merge
        // screen needs its two heroes, so it goes through the fixture.
        BaseUIMenu* screen = id == std::string("Menu/MergeMenu") ? Open(1, 2) : CanvasManager::Push(id);
        ASSERT_NE(screen, nullptr) << id;
        StepSeconds(0.5f);
        CanvasManager::PopSelf(screen);
        // Popping alone leaves the screen in the cache; this flag lets the sweep below destroy it.
        screen->_canDestroy = true;
    }
    CanvasManager::DestroyAllUICanDestroy();
    Step();
    // Proves the screens are really gone, as the events below would say nothing about destroyed
    // listeners if one were still cached.
    for (const char* id : {"Popup/SettingPopup", "Popup/RatePopup", "Menu/MergeMenu"})
        EXPECT_EQ(CanvasManager::UICached.count(id), 0u) << id;
    // Each event is raised by hand with no screen left to hear it. A handler that was not removed
    // would run here on a destroyed object.
    engine::SceneManager::activeSceneChanged.Invoke(nullptr, nullptr);
    GameData::EventOnSoftCurrencyChanged.Invoke();
    data->AddSoftCurrency(10, "test");
    AudioManager::I()->SetVolumeSound.Invoke(0.f);
    GlobalInfo::actionChooseBoosterInFindingMenu.Invoke(BoosterType::HP);
    GlobalInfo::actionChangeTournament.Invoke();
    GameManager::Live()->LoadScene();
    StepSeconds(3.f);
    EXPECT_FALSE(Pushed("Popup/BoosterPopupNew"));
    // The screens come back whole from their templates.
    ASSERT_NE(Open(1, 2), nullptr);
    EXPECT_TRUE(RouteReaches("Popup/BoosterPopupNew"));
}
