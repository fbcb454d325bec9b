// The instance's scene data, the popup fades and the slow-time fade of the pause.
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/FighterAnimationInMergeMenu.h"
#include "state/GlobalInfo.h"

#include <memory>

namespace {

// The tests call the fades on the shared instance, most of them with a linear 0.5 s preset, then
// step the clock and read the group's alpha, the completion count and the game's time scale.
class GlobalInfoScreenTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        info = GlobalInfo::I();
        ValueTween preset;
        // x is the alpha a shown group ends at, y the one for a hidden group. Neither is a plain 1
        // or 0, so a fade that ignores the preset fails the tests.
        preset.V2End = {0.9f, 0.1f};
        preset.Duration = 0.5f;
        preset.ease = engine::Ease::Linear;
        info->valueAnimPopup = preset;
        group = engine::GameObject::Create("Popup")->AddComponent<engine::CanvasGroup>();
        // Differs from 0 and from both ends of the preset, so an untouched group can be
        // recognised.
        group->set_alpha(0.7f);
    }

    GlobalInfo* info = nullptr;
    engine::CanvasGroup* group = nullptr;
    int calls = 0;
};

}  // namespace

TEST_F(GlobalInfoScreenTest, ShowingFadesInFromZeroOnUnscaledTime) {
    group->interactable = false;
    engine::Time::SetTimeScale(0.f);  // a paused game still fades its popups
    info->AnimFadePopup(group, false, [this] { ++calls; });
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    EXPECT_TRUE(group->interactable);
    // Half of 0.5 s on a linear ease from 0 to 0.9 puts the alpha near 0.45; the wide bounds leave
    // room for the step length.
    StepSeconds(0.25f);
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 0.7f);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.9f);
    EXPECT_EQ(calls, 1);
}

TEST_F(GlobalInfoScreenTest, HidingFadesOutFromWhereTheAlphaIs) {
    group->set_alpha(0.6f);
    info->AnimFadePopup(group, true, [this] { ++calls; });
    EXPECT_FLOAT_EQ(group->alpha(), 0.6f);
    EXPECT_FALSE(group->interactable);
    Step();
    EXPECT_LT(group->alpha(), 0.6f);
    StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(GlobalInfoScreenTest, ANewFadeTakesOverWithoutTheOldCompletion) {
    // Counts the first fade's completion on its own; the 1 s stepped after the second call is
    // longer than either fade, so a completion that survived would show.
    int hidden = 0;
    info->AnimFadePopup(group, true, [&] { ++hidden; });
    StepSeconds(0.1f);
    info->AnimFadePopup(group, false, [this] { ++calls; });
    StepSeconds(1.f);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.9f);
    EXPECT_TRUE(group->interactable);
}

TEST_F(GlobalInfoScreenTest, TheFadeTakesThePresetsTiming) {
    // Delay and duration add up to 0.7 s: at 0.6 s the completion has not run, at 0.75 s it has.
    info->valueAnimPopup->Delay = 0.2f;
    info->AnimFadePopup(group, false, [this] { ++calls; });
    StepSeconds(0.6f);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.15f);
    EXPECT_EQ(calls, 1);
}

TEST_F(GlobalInfoScreenTest, WithoutAPresetOrAGroupNothingHappens) {
    info->valueAnimPopup.reset();
    info->AnimFadePopup(group, false, [this] { ++calls; });
    // Slow time needs the preset too: without it the time scale stays at 1.
    info->AnimFadePopup(nullptr, false, [this] { ++calls; }, true);
    EXPECT_FLOAT_EQ(group->alpha(), 0.7f);
    StepSeconds(1.f);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);

    info->valueAnimPopup = ValueTween{};
    info->AnimFadePopup(nullptr, true, [this] { ++calls; });  // no group, no slow time
    StepSeconds(1.f);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

// With slow time asked for and no group, the time scale stays at 1 during the 0.5 s and drops to 0
// at its end; the completion is not called on this path.
TEST_F(GlobalInfoScreenTest, SlowTimeStopsTheGameAtTheEndUnlessKilled) {
    info->AnimFadePopup(nullptr, false, [this] { ++calls; }, true);
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_EQ(calls, 0);

    // A resume before the end keeps the game running.
    engine::Time::SetTimeScale(1.f);
    info->AnimFadePopup(nullptr, false, {}, true);
    StepSeconds(0.2f);
    // Stops the slow-down at 0.2 s of 0.5 s; the second that follows would otherwise have reached
    // the end and set the time scale to 0.
    info->KillSlowTimeScale();
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(GlobalInfoScreenTest, TheSceneCopyHidesItsLoseAnimationAndDrivesItsShowcase) {
    auto prefab = engine::GameObject::CreateDetached("GlobalInfo");
    auto* tmpl = prefab->AddComponent<GlobalInfo>();
    engine::GameObject* lose = engine::GameObject::Create("FighterAnimLose", prefab.get());
    engine::GameObject* showcase = engine::GameObject::Create("Showcase", prefab.get());
    tmpl->FighterAnimLose = lose;
    tmpl->fighterAnimationMergeController = showcase->AddComponent<FighterAnimationInMergeMenu>();

    // Copying has to point the two references at the copy's own children; if they still pointed
    // into the prefab, hiding an object would change the template for later copies.
    auto* copy = engine::Instantiate(tmpl);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->FighterAnimLose.get(), nullptr);
    EXPECT_NE(copy->FighterAnimLose.get(), lose);
    EXPECT_FALSE(copy->FighterAnimLose->activeSelf());
    EXPECT_TRUE(lose->activeSelf());

    ASSERT_NE(copy->fighterAnimationMergeController.get(), nullptr);
    engine::GameObject* copiedShowcase = copy->fighterAnimationMergeController->gameObject();
    EXPECT_NE(copiedShowcase, showcase);
    copy->ShowFighterAnimationMergeController(false);
    EXPECT_FALSE(copiedShowcase->activeSelf());
    copy->ShowFighterAnimationMergeController(true);
    EXPECT_TRUE(copiedShowcase->activeSelf());
    EXPECT_TRUE(showcase->activeSelf());

    copy->fighterAnimationMergeController = nullptr;
    copy->ShowFighterAnimationMergeController(false);  // no showcase: nothing
}

TEST_F(GlobalInfoScreenTest, DoubleDamageFollowsItsFlag) {
    // Relies on the flag being off when the test starts.
    EXPECT_EQ(GlobalInfo::MultipX2Dame(), 1);
    GlobalInfo::IsMultipDame = true;
    EXPECT_EQ(GlobalInfo::MultipX2Dame(), 2);
}
