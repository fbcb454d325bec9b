/*
 * Plays timelines over a small staged scene and checks what reaches it. Most tests fill the
 * asset's tracks in memory, start the director with Play, move its time by stepping frames or
 * calling Advance, and then read transforms, active flags and cues. Tracks find their targets by
 * object name or by an explicit binding, optionally down to a bone. The last tests cover loading
 * assets from JSON and cloning a whole stage.
 */
#include "engine/timeline/PlayableDirector.h"

#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

#include <fstream>

using namespace engine;
using engine::testing::EngineTest;

namespace {

// An empty bone name makes the bound object itself the target, while a given one is looked up
// below it.
TimelineTrack PositionTrack(std::string binding, std::string bone, std::vector<PositionKey> keys) {
    TimelineTrack t;
    t.type = TrackType::Position;
    t.binding = std::move(binding);
    t.bone = std::move(bone);
    t.keys = std::move(keys);
    return t;
}

TimelineTrack ClipTrack(TrackType type, std::string binding, std::vector<TimelineClip> clips) {
    TimelineTrack t;
    t.type = type;
    t.binding = std::move(binding);
    t.clips = std::move(clips);
    return t;
}

// A staged set: the director on the root, a caster model with a hips bone, and the timeline's
// opponent animator over a placeholder skeleton.
class TimelineTest : public EngineTest {
protected:
    // Both figures have a bone called Hips, so a track that searched the whole stage instead of
    // its bound object could move the wrong one.
    void SetUp() override {
        EngineTest::SetUp();
        asset = std::make_unique<TimelineAsset>();
        asset->name = "Stage";
        asset->duration = 2.0;
        root = GameObject::Create("Stage");
        director = root->AddComponent<PlayableDirector>();
        caster = GameObject::Create("P1", root);
        GameObject::Create("Hips", GameObject::Create("Armature", caster));
        opponentSlot = GameObject::Create("P2Animator", root);
        opponentAnimator = opponentSlot->AddComponent<Animator>();
        GameObject::Create("Hips", opponentSlot);  // the placeholder's own bone
        director->playableAsset = asset.get();
    }
    // The name has to exist below the object, because the result is used directly.
    Transform* Bone(GameObject* under, const char* name) { return under->FindDeep(name)->transform(); }

    // The director only gets a raw pointer to this. The fixture is destroyed after TearDown, so
    // the asset is still there while the scene is torn down.
    std::unique_ptr<TimelineAsset> asset;
    GameObject* root = nullptr;
    PlayableDirector* director = nullptr;
    GameObject* caster = nullptr;
    GameObject* opponentSlot = nullptr;
    Animator* opponentAnimator = nullptr;
};

TEST_F(TimelineTest, PositionKeysInterpolateOnScaledTimeAndHoldTheLastFrame) {
    asset->tracks = {PositionTrack("P1", "Hips", {{0.0, {0, 0, 0}}, {1.0, {2, 4, 0}}, {2.0, {2, 4, 6}}})};
    director->Play();
    EXPECT_EQ(director->state(), PlayState::Playing);
    Time::SetTimeScale(0.5f);
    Steps(30);  // 0.5 s of frames at half speed: a quarter second of timeline
    EXPECT_NEAR(director->time(), 0.25, 1e-4);
    // The first segment takes x from 0 to 2 in one second, so a quarter of the way gives 0.5.
    EXPECT_NEAR(Bone(caster, "Hips")->localPosition.x, 0.5f, 1e-3f);
    Time::SetTimeScale(1.f);
    // Three seconds at full speed lead well past the length of 2, so the hold at the end is
    // reached.
    StepSeconds(3.f);
    // Held: the time stops at the length, the state stays Playing, the last key stays applied.
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_DOUBLE_EQ(director->time(), 2.0);
    EXPECT_EQ(Bone(caster, "Hips")->localPosition, Vector3(2, 4, 6));
}

TEST_F(TimelineTest, WrapModesAtTheEnd) {
    struct Case {
        DirectorWrapMode mode;
        double timeAfter;
        PlayState stateAfter;
    };
    for (const Case& c : {Case{DirectorWrapMode::Hold, 2.0, PlayState::Playing},
                          Case{DirectorWrapMode::Loop, 0.5, PlayState::Playing},
                          Case{DirectorWrapMode::None, 0.0, PlayState::Paused}}) {
        asset->tracks = {PositionTrack("P1", "", {{0.0, {0, 0, 0}}, {2.0, {4, 0, 0}}})};
        // Needed in each round, because holding and looping leave the director playing with its
        // time moved on.
        director->Stop();
        director->extrapolationMode = c.mode;
        director->Play();
        // Half a second past the length of 2: Hold stays at 2, Loop wraps to 2.5 - 2 = 0.5, and
        // None stops and goes back to 0. None has to be the last case, since the check after the
        // loop reads the position it leaves behind.
        director->Advance(2.5);
        EXPECT_NEAR(director->time(), c.timeAfter, 1e-9) << static_cast<int>(c.mode);
        EXPECT_EQ(director->state(), c.stateAfter) << static_cast<int>(c.mode);
    }
    // Stopped at the end, the output keeps the last key.
    EXPECT_FLOAT_EQ(caster->transform()->localPosition.x, 4.f);
}

TEST_F(TimelineTest, NoTracksOrNoLengthEndsAtOnce) {
    for (double length : {0.0, 5.0}) {
        asset->duration = length;
        // One round has a track but no length, the other a length of 5 but no tracks.
        asset->tracks = length > 0.0 ? std::vector<TimelineTrack>{} : std::vector<TimelineTrack>{PositionTrack("P1", "", {})};
        director->Stop();
        director->Play();
        // The director reports 0 even when the asset says 5. Code that waits while the time is
        // below the duration therefore finishes at once instead of waiting on an empty timeline.
        EXPECT_EQ(director->duration(), 0.0);
        EXPECT_FALSE(director->time() < director->duration());
        Step();
    }
}

TEST_F(TimelineTest, AnAvatarHandedToTheTimelinesAnimatorMovesTheCopy) {
    asset->tracks = {PositionTrack("P2", "Hips", {{0.0, {1, 0, 0}}, {1.0, {3, 0, 0}}})};
    // No object is named P2, as the slot is called P2Animator, so the track reaches its target
    // only through this binding.
    director->SetGenericBinding("P2", opponentAnimator);
    director->Play();
    director->Advance(0.5);
    // Halfway between the keys at 1 and 3.
    EXPECT_FLOAT_EQ(Bone(opponentSlot, "Hips")->localPosition.x, 2.f);

    // A copy of a model replaces the placeholder: its animator gives up its avatar and goes.
    GameObject* copy = GameObject::Create("EnemyCopy", root);
    GameObject* copyHips = GameObject::Create("Hips", GameObject::Create("Root", copy));
    Animator* copyAnimator = copy->AddComponent<Animator>();
    // The avatar is taken before the copy's own animator is destroyed. It leads to the copy's
    // bones, so the timeline's animator can drive them from its place elsewhere in the tree.
    opponentAnimator->avatar = copyAnimator->GetAvatar();
    DestroyImmediate(copyAnimator);
    // Until the outputs are rebound the old bone stays the output.
    director->Advance(0.25);
    // The time is now 0.75, but the copy's bone has not moved, since a new avatar alone doesn't
    // change the outputs already found.
    EXPECT_FLOAT_EQ(copyHips->transform()->localPosition.x, 0.f);
    director->RebindPlayableGraphOutputs();
    EXPECT_EQ(director->ResolvedOutput(0), copyHips->transform());
    director->Advance(0.25);
    // The time has reached 1.0, so the key with x = 3 now lands on the copy.
    EXPECT_FLOAT_EQ(copyHips->transform()->localPosition.x, 3.f);
}

TEST_F(TimelineTest, AMirroredDirectorMirrorsWorldPositions) {
    asset->tracks = {PositionTrack("P1", "Hips", {{0.0, {3, 1, 0}}})};
    // The keys are applied as local positions, so the root's negative scale turns x from 3 into -3
    // in the world and leaves y alone.
    root->transform()->localScale = {-1, 1, 1};
    director->Play();
    EXPECT_FLOAT_EQ(Bone(caster, "Hips")->position().x, -3.f);
    EXPECT_FLOAT_EQ(Bone(caster, "Hips")->position().y, 1.f);
}

TEST_F(TimelineTest, ActivationAndCueTracks) {
    GameObject* flash = GameObject::Create("Flash", root);
    // The track's place in this list is the number a cue reports: 1 for the sounds, 2 for the
    // camera. Nothing on the stage is named Sfx or Cam, and their cues are still recorded.
    asset->tracks = {ClipTrack(TrackType::Activation, "Flash", {{0.5, 1.0, ""}}),
                     ClipTrack(TrackType::Audio, "Sfx", {{0.0, 0.0, "whoosh"}, {1.5, 2.0, "boom"}}),
                     ClipTrack(TrackType::Camera, "Cam", {{1.0, 2.0, "close"}})};
    director->Play();
    EXPECT_FALSE(flash->activeSelf());
    ASSERT_EQ(director->cues().size(), 1u);  // the clip at 0 is reached when playing starts
    // The time goes through 0.6, 1.2 and then the held end at 2.0. The object is on only inside
    // its span from 0.5 to 1.0, so the first stop finds it active and the second does not.
    director->Advance(0.6);
    EXPECT_TRUE(flash->activeSelf());
    director->Advance(0.6);
    EXPECT_FALSE(flash->activeSelf());
    director->Advance(1.0);
    ASSERT_EQ(director->cues().size(), 3u);
    // Cues are kept in the order in which they were reached, not in track order: the camera clip
    // starts at 1.0, the second sound at 1.5.
    EXPECT_EQ(director->cues()[1].track, 2);
    EXPECT_EQ(director->cues()[2].track, 1);
    director->Advance(1.0);  // held: nothing fires twice
    EXPECT_EQ(director->cues().size(), 3u);
}

TEST_F(TimelineTest, BadOutputsAreLoggedAndSkippedAndDisablingStops) {
    asset->tracks = {PositionTrack("Nobody", "", {{0.0, {1, 1, 1}}}), PositionTrack("P1", "NoSuchBone", {{0.0, {1, 1, 1}}}),
                     PositionTrack("P1", "", {{0.0, {5, 0, 0}}})};
    director->Play();
    EXPECT_TRUE(Log().Contains("no output for track 'Nobody'", LogLevel::Warning));
    EXPECT_TRUE(Log().Contains("'P1/NoSuchBone'", LogLevel::Warning));
    // The third track still plays, so an output that can't be found costs only its own track.
    EXPECT_FLOAT_EQ(caster->transform()->localPosition.x, 5.f);
    director->Advance(1.0);
    root->SetActive(false);
    // No frame is stepped after the deactivation, so it must stop the director and reset its time
    // on the spot.
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_EQ(director->time(), 0.0);
}

TEST_F(TimelineTest, AssetsLoadFromJsonAndBadOnesAreRefused) {
    Resources::SetRoot(DataDir());
    // The files are written below the root set above. Loading then names them by their path from
    // that root, without the extension.
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories(DataDir() / "Cut");
        std::ofstream(DataDir() / "Cut" / (name + ".json")) << text;
    };
    // The keys are out of order and the clip ends before it starts. Both are put right on loading
    // instead of causing a refusal.
    write("Good", R"({"$class":"TimelineAsset","duration":1.5,"tracks":[
        {"type":0,"binding":"P1","bone":"Hips","keys":[{"time":1,"position":{"x":2}},{"time":0,"position":{"x":-1}}]},
        {"type":1,"binding":"Flash","clips":[{"start":1,"end":0.5}]}]})");
    // Each of the next three breaks a single rule: a negative length, a track without a binding,
    // and a type number outside the known ones.
    write("NegativeLength", R"({"$class":"TimelineAsset","duration":-1,"tracks":[]})");
    write("NoBinding", R"({"$class":"TimelineAsset","duration":1,"tracks":[{"type":0}]})");
    write("BadType", R"({"$class":"TimelineAsset","duration":1,"tracks":[{"type":9,"binding":"P1"}]})");

    TimelineAsset* good = TimelineAsset::Load("Cut/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_DOUBLE_EQ(good->duration, 1.5);
    ASSERT_EQ(good->tracks.size(), 2u);
    EXPECT_DOUBLE_EQ(good->tracks[0].keys[0].time, 0.0);  // keys sorted
    // The file gives start 1 and end 0.5, and the loaded clip starts at the earlier of the two.
    EXPECT_DOUBLE_EQ(good->tracks[1].clips[0].start, 0.5);
    for (const char* bad : {"Cut/NegativeLength", "Cut/NoBinding", "Cut/BadType"})
        EXPECT_EQ(TimelineAsset::Load(bad), nullptr) << bad;
}

TEST_F(TimelineTest, ACloneRebindsIntoItsOwnTree) {
    asset->tracks = {PositionTrack("P1", "Hips", {{0.0, {7, 0, 0}}})};
    // The binding points at an object inside the original tree. In the clone it has to lead to the
    // clone's own P1, or playing the copy would move the original's bones.
    director->SetGenericBinding("P1", caster);
    GameObject* copy = Instantiate(root);
    auto* copyDirector = copy->GetComponent<PlayableDirector>();
    // A clone doesn't start by itself.
    EXPECT_EQ(copyDirector->state(), PlayState::Paused);
    copyDirector->Play();
    EXPECT_FLOAT_EQ(copy->FindDeep("Hips")->transform()->localPosition.x, 7.f);
    // The original was never played, so its bone moves only if the clone's binding still leads
    // back to it.
    EXPECT_FLOAT_EQ(Bone(caster, "Hips")->localPosition.x, 0.f);
}

}  // namespace
