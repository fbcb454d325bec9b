// A loaded battle's parts: a boss ultimate its fighter cannot play, the area projectiles may fly in,
// the hub's video player and the enemy's name board.
#include "combat/NameHolderControl.h"
#include "combat/NormalBullet.h"
#include "combat/SkillHooks.h"
#include "engine/audio/AudioSource.h"
#include "engine/media/VideoPlayer.h"
#include "tests/e2e/BattleBuildFixture.h"
#include "tests/e2e/BattleFixture.h"

#include <cstdio>
#include <fstream>

namespace battle {
namespace {

using engine::Vector3;

// Boots the battle fixture and checks single parts of a match through the fixture's shared
// manager, player data and log. Each test arranges its objects, then loads a battle or calls the
// manager directly, and reads the outcome from the fighters, the log or the engine components.
// Order matters where loading acts on the setup, as with the broken ultimate, and where it changes
// the rule, as with the projectile area.
TEST_F(BattleTest, ABossUltimateWhoseTemplateNeedsWhatTheFighterLacksIsDisabledWithOneLineNamingIt) {
    BootForBattle();
    CharacterInfo* player = Info(1);
    ASSERT_NE(player, nullptr);
    const auto bad = static_cast<HitDataIndexName>(77);
    ASSERT_EQ(player->GetHitInfoData(bad), nullptr);
    // The template itself can be built; only its bullet's hit index is one for which the fighter
    // has no data, as asserted above. The boss entry below names it without the SkillUlti folder.
    engine::Resources::RegisterPrefab("SkillUlti/U_broken", [bad] {
        auto root = engine::ui::CreateDetachedObject("U_broken");
        root->AddComponent<NormalBullet>()->hitIndex = bad;
        return root;
    });
    player->ultimateMoveWithBossDatas = {{-1, "U_broken"}};
    // Cleared before the hand-over, so the single line counted below must come from this load.
    Log().Clear();
    HandOver(1, 26, 0, 0, true);
    Load();
    EXPECT_TRUE(manager->IsLoaded());
    EXPECT_EQ(player->ultiMoveData.get(), nullptr);
    EXPECT_EQ(Log().Count("U_broken"), 1u);
    EXPECT_TRUE(Log().Contains("uses hit index 77", engine::LogLevel::Error));
    // Disabled, not started: the fighter stays out of its ultimate.
    Player()->SetIsPause(false);
    // The state is requested directly, so the refusal has to come from the state change and not
    // from input handling.
    Player()->ChangeState(Player()->ultimateSkillState.get());
    EXPECT_NE(Player()->stateID(), StateID::UltimateSkillStateID);
}

TEST_F(BattleTest, InABattleProjectilesStayInTheCameraBoundsAndOutsideOneInTheStageArea) {
    BootForBattle();
    SkillHooks::Reset();
    // Centre and half-size: x runs from -10 to 10 and y from -5 to 5. With the margins, y is
    // allowed from -5 - 5 = -10 up to 5 + 30 = 35, and a point exactly on an edge counts as
    // inside.
    manager->MapBound = {{0.f, 0.f}, {10.f, 5.f}};
    // No battle: the stage, 5 below its floor and 30 above its top.
    const std::pair<Vector3, bool> outside[] = {
        {{10.f, 35.f, 0.f}, true}, {{0.f, -10.f, 0.f}, true}, {{10.1f, 0.f, 0.f}, false}, {{0.f, 35.1f, 0.f}, false}};
    for (const auto& [p, inside] : outside) EXPECT_EQ(SkillHooks::IsObjectInMap(p), inside) << p.x << "," << p.y;
    HandOver(1, 2);
    Load();
    manager->CameraMapBound = {{0.f, 0.f}, {20.f, 4.f}};
    // Keeps the last point below meaningful: y 17 must lie within the stage area, so that only the
    // camera bounds can reject it.
    ASSERT_GT(manager->MapBound.max().y + 30.f, 17.f);
    // The camera bounds have no margin: x is limited to 20 and y to 4 on either side, edges
    // included. Depth plays no part, as the point with z 3 shows.
    const std::pair<Vector3, bool> inBattle[] = {{{20.f, 4.f, 0.f}, true},  {{-20.f, -4.f, 3.f}, true},
                                                 {{0.f, 4.1f, 0.f}, false}, {{20.1f, 0.f, 0.f}, false},
                                                 {{0.f, 17.f, 0.f}, false}};
    for (const auto& [p, inside] : inBattle) EXPECT_EQ(SkillHooks::IsObjectInMap(p), inside) << p.x << "," << p.y;
}

TEST_F(BattleTest, TheHubVideoPlaysOnceItIsPreparedAtTheSoundSettingsVolumeAndHides) {
    BootForBattle();
    auto* go = engine::GameObject::Create("Video");
    go->transform()->SetParent(manager->transform(), false);
    auto* video = go->AddComponent<engine::VideoPlayer>();
    auto* sound = go->AddComponent<engine::AudioSource>();
    go->SetActive(false);
    manager->videoplayer = video;
    manager->audioSourceForVideoPlayer = sound;
    // Run by hand once both fields are set, because the link from the video to its sound source is
    // checked right after it.
    manager->Awake();
    EXPECT_EQ(video->audioTarget.get(), sound);
    const std::string clip = ::testing::TempDir() + "hero_trial.mp4";
    {
        std::ofstream(clip) << "frames";
    }

    struct Case {
        bool soundOn;
        float volume;
    } cases[] = {{true, 1.f}, {false, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soundOn);
        data->SetSoundStatus(c.soundOn);
        manager->PlayVideoPlayerHasPrepare("");  // no clip: ignored
        EXPECT_FALSE(go->activeSelf());
        manager->PlayVideoPlayerHasPrepare(clip);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_FLOAT_EQ(sound->volume(), c.volume);
        // Showing the object and setting the volume happen within the call, but playing has to
        // wait for the preparation, which is given three frames.
        EXPECT_FALSE(video->isPlaying());
        Steps(3);
        EXPECT_TRUE(video->isPlaying());
        EXPECT_EQ(video->url, clip);
        // A new clip while one prepares replaces it; hiding stops both.
        manager->PlayVideoPlayerHasPrepare(clip + ".missing");
        manager->HideVideoPlayer();
        EXPECT_FALSE(go->activeSelf());
        EXPECT_FALSE(video->isPlaying());
        EXPECT_EQ(manager->runVideoClipTask, 0u);
        // Switched on again by hand to prove that no leftover preparation starts the video once
        // its object is active.
        go->SetActive(true);
        Steps(3);
        EXPECT_FALSE(video->isPlaying());
        // The next pass expects a hidden object when it asks for the empty clip.
        go->SetActive(false);
    }
    // Prepared by hand, then run.
    data->SetSoundStatus(true);
    // Preparing shows the object and sets the volume; the separate run call afterwards is what
    // this part relies on to start playback.
    manager->PrepareVideoClip(clip);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FLOAT_EQ(sound->volume(), 1.f);
    Steps(2);
    manager->RunVideoPlayer();
    EXPECT_TRUE(video->isPlaying());
    std::remove(clip.c_str());
}

TEST_F(BattleTest, TheEnemysBoardTakesTheFlagAndNameAndTheHubLightSwitches) {
    BootForBattle();
    HandOver(1, 2);
    Load();
    manager->SetFlagNameEnemy(SpriteHandle("Flags/vn"), "Rival");
    NameHolderControl* board = Enemy()->nameHolderControl.get();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Flag.name, "Flags/vn");
    ASSERT_TRUE(board->TextPlayerName);
    EXPECT_EQ(board->TextPlayerName->text, "Rival");
    auto* light = engine::GameObject::Create("Light");
    manager->lightMainMenu = light;
    for (bool on : {false, true, false}) {
        manager->SetOnOffLightMainMenu(on);
        EXPECT_EQ(light->activeSelf(), on);
    }
}

}  // namespace
}  // namespace battle
