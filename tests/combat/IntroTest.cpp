/*
 * Checks how a fight's opening cut scene is loaded, filled with copies of the fighters, played and
 * ended. The fixture spawns the pair before it creates the controller, because InitCutScene copies
 * fighters that the battle manager must already hold. A test calls InitCutScene first and
 * RunCutSceneIntro second, and counts the calls of the finish callback to see that the fight is
 * opened exactly once. The intro hangs under the controller, which reuses it when the same name is
 * asked for again and replaces it otherwise.
 */
#include "combat/CutSceneIntroController.h"
#include "combat/IntroInGameController.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigMap.h"
#include "data/IntroSceneData.h"
#include "state/GameManager.h"
#include "tests/combat/FighterFixture.h"

#include <set>
#include <string>

namespace {

class IntroTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        IntroInGameController::Register();
        Pair();
        controllerObject = engine::GameObject::Create("CutSceneIntroController");
        controller = controllerObject->AddComponent<CutSceneIntroController>();
    }

    // Read anew on each use, since InitCutScene can replace the intro or leave none.
    IntroInGameController* Intro() const { return controller->introInGameController.get(); }

    engine::GameObject* controllerObject = nullptr;
    CutSceneIntroController* controller = nullptr;
};

TEST_F(IntroTest, EveryPackagedIntroLoadsAndEndsBeforeTheFightGoesLive) {
    const auto* bosses = DataAssets::Load<ConfigCustomBoss>("DataTable/ConfigCustomBoss");
    ASSERT_NE(bosses, nullptr);
    // A set, so an intro shared by several bosses is checked once. At least two names are
    // required, which guarantees that a boss intro is among them.
    std::set<std::string> names{IntroSceneData::kNormal};
    for (const auto& b : bosses->records)
        if (!b.animationCutSceneIntro.empty()) names.insert(b.animationCutSceneIntro);
    ASSERT_GE(names.size(), 2u);
    for (const std::string& name : names) {
        const auto* data = DataAssets::Load<IntroSceneData>(IntroSceneData::kRoot + name);
        ASSERT_NE(data, nullptr) << name;
        // The fight goes live 3 s after the ready banner, which starts with the intro.
        EXPECT_GT(data->timeline.duration, 0.0) << name;
        EXPECT_LE(data->timeline.duration, 3.0) << name;
        EXPECT_EQ(data->isIntroForBoss, name != IntroSceneData::kNormal) << name;
        EXPECT_NE(engine::Resources::Load<IntroInGameController>(IntroSceneData::kRoot + name), nullptr) << name;
    }
}

TEST_F(IntroTest, PlaysTheTimelineOnCopiesOfBothFightersThenCallsTheFinishAndDropsTheCopies) {
    controller->InitCutScene(IntroSceneData::kNormal);
    IntroInGameController* intro = Intro();
    ASSERT_NE(intro, nullptr);
    engine::GameObject* copy1 = intro->objectHeroP1.get();
    engine::GameObject* copy2 = intro->objectHeroP2.get();
    ASSERT_NE(copy1, nullptr);
    ASSERT_NE(copy2, nullptr);
    // Position 0 means that the copy's name begins with the original's, which leaves room for a
    // suffix.
    EXPECT_EQ(copy1->name.find(BattleManager::I()->GetPlayerObject()->name), 0u);
    EXPECT_EQ(copy1->GetComponent<engine::Animator>(), nullptr) << "the timeline drives the copy";
    // The intro's animator is bound to the copy's own transform, so the timeline moves the copy
    // and not the fighter in the battle.
    EXPECT_EQ(intro->animatorP1->avatar.root.get(), copy1->transform());

    int finished = 0;
    controller->RunCutSceneIntro([&] { ++finished; });
    EXPECT_TRUE(intro->sceneRoot->activeSelf());
    // At 1.4 s the timeline is still running with the copies on opposite sides. The next step
    // brings the total to 2.9 s, by which time it must have ended.
    StepSeconds(1.4f);
    EXPECT_EQ(finished, 0);
    EXPECT_LT(copy1->transform()->localPosition.x, -2.4f);
    EXPECT_GT(copy2->transform()->localPosition.x, 2.4f);
    EXPECT_TRUE(intro->IsPlaying());
    StepSeconds(1.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(intro->IsPlaying());
    EXPECT_FALSE(intro->sceneRoot->activeSelf());
    EXPECT_EQ(intro->transformContainP1->childCount(), 0);
    EXPECT_EQ(intro->transformContainP2->childCount(), 0);
}

TEST_F(IntroTest, TheSameIntroIsReusedWithNewCopiesAndABossIntroShowsThePlayerOnly) {
    controller->InitCutScene(IntroSceneData::kNormal);
    IntroInGameController* first = Intro();
    // The reference turns false once its object is destroyed, so it can be tested safely after the
    // copies are renewed.
    engine::Ref<engine::GameObject> oldCopy = first->objectHeroP1;
    controller->InitCutScene(IntroSceneData::kNormal);
    EXPECT_EQ(Intro(), first);
    EXPECT_EQ(controller->loads, 1);
    EXPECT_FALSE(oldCopy) << "the copies are renewed";
    EXPECT_TRUE(first->objectHeroP1);

    const auto* bosses = DataAssets::Load<ConfigCustomBoss>("DataTable/ConfigCustomBoss");
    std::string bossIntro;
    for (const auto& b : bosses->records)
        if (!b.animationCutSceneIntro.empty()) bossIntro = b.animationCutSceneIntro;
    controller->InitCutScene(bossIntro);
    EXPECT_EQ(controller->loads, 2);
    ASSERT_NE(Intro(), nullptr);
    EXPECT_NE(Intro(), first);
    EXPECT_TRUE(Intro()->isIntroForBoss);
    EXPECT_TRUE(Intro()->objectHeroP1);
    EXPECT_FALSE(Intro()->objectHeroP2);
    // One child means that the former intro was removed and not just hidden.
    EXPECT_EQ(controllerObject->transform()->childCount(), 1);
    int finished = 0;
    controller->RunCutSceneIntro([&] { ++finished; });
    // Longer than the three seconds allowed for an intro, so the finish is due whichever boss was
    // picked.
    StepSeconds(3.2f);
    EXPECT_EQ(finished, 1);
}

TEST_F(IntroTest, AMissingIntroOpensTheFightAtOnce) {
    controller->InitCutScene("NoSuchIntro");
    EXPECT_EQ(Intro(), nullptr);
    EXPECT_TRUE(Log().Contains("NoSuchIntro"));
    int finished = 0;
    // No time is stepped, so the callback must run inside this call. Otherwise a missing intro
    // would keep the fight from starting.
    controller->RunCutSceneIntro([&] { ++finished; });
    EXPECT_EQ(finished, 1);
}

TEST_F(IntroTest, GreyMapsGreyTheIntroAndOthersTakeTheMapsLight) {
    const auto* maps = DataAssets::Load<ConfigMap>("DataTable/ConfigMap");
    ASSERT_NE(maps, nullptr);
    ConfigDataManager::configMap = const_cast<ConfigMap*>(maps);
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->set_enabled(false);  // no boot
    controller->InitCutScene(IntroSceneData::kNormal);
    IntroInGameController* intro = Intro();
    for (const ConfigMapItem& map : maps->records) {
        // Called for its effect and not its result: it selects the map that SetGreyScaleScreen
        // then goes by. The same intro passes through every map, so a grey setting must also be
        // undone when an ordinary map follows.
        gm->GetConfigMapItem(map.id);
        intro->SetGreyScaleScreen();
        EXPECT_EQ(intro->greyScale->enabled(), map.hasGreyWhenUseUltimate) << map.nameMap;
        EXPECT_FLOAT_EQ(intro->greyScale->Fade, map.hasGreyWhenUseUltimate ? 0.6f : 0.f);
        EXPECT_EQ(intro->cameraIntro->backgroundColor, map.hasGreyWhenUseUltimate ? intro->colorSkyWhenGrey : map.lightColor);
    }
    // The pointer is static, so it is cleared to keep later tests from seeing this table.
    ConfigDataManager::configMap = nullptr;
}

}  // namespace
