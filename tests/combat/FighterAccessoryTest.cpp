// The fighter's accessories: the name board, the boss look-at, the seasonal head items, and the
// clips a battle loads over a model's own.
#include "combat/CharacterSkinAdd.h"
#include "combat/LookAtByIKAnimator.h"
#include "combat/NameHolderControl.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFlagCountry.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "tests/combat/FighterHitFixture.h"

namespace {

class FighterAccessoryTest : public FighterHitTest {
protected:
    // The tests set these two static values, and statics outlive a test, so they go back to off
    // and null before the base class tears the scene down.
    void TearDown() override {
        GameManager::isNoelEvent = false;
        ConfigDataManager::configFlagCountry = nullptr;
        FighterHitTest::TearDown();
    }
};

TEST_F(FighterAccessoryTest, TheBoardShowsThePlayersNameOrARandomCountryAndFollowsTheHead) {
    // The name carries markup tags on purpose: with rich text on, the label would take them as
    // formatting and show a bold Vera. The name and the country table are both set before Pair(),
    // because the boards are read straight after it with no further call to fill them.
    data->SetPlayerName("<b>Vera</b>");
    ConfigDataManager::configFlagCountry = DataAssets::Load<ConfigFlagCountry>("DataTable/ConfigFlagCountry");
    ASSERT_NE(ConfigDataManager::configFlagCountry, nullptr);
    Pair();
    NameHolderControl* mine = player->nameHolderControl.get();
    NameHolderControl* theirs = npc->nameHolderControl.get();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->Name(), "<b>Vera</b>");
    ASSERT_TRUE(mine->TextPlayerName);
    EXPECT_EQ(mine->TextPlayerName->text, "<b>Vera</b>");
    EXPECT_FALSE(mine->TextPlayerName->supportRichText) << "a name is shown as typed";
    EXPECT_FALSE(theirs->Name().empty());
    EXPECT_TRUE(theirs->Flag.IsSet());

    // Set up over the head at the record's offset; then it keeps that offset from the head.
    engine::Transform* head = mine->parent.get();
    ASSERT_NE(head, nullptr);
    // The board's local height is the sum of the two numbers, 0.5 + 0.16 = 0.66. The offset from
    // the head is then taken in world space, before the head moves.
    mine->SetData(false, head, 0.5f, 0.16f);
    const engine::Vector3 offset = mine->NameHolder->transform()->position() - head->position();
    EXPECT_FLOAT_EQ(mine->NameHolder->transform()->localPosition.y, 0.66f);
    head->localPosition += engine::Vector3(0.3f, 0.4f, 0.f);
    Frames(1);  // the fighter moves a shown board every frame
    const engine::Vector3 now = mine->NameHolder->transform()->position() - head->position();
    EXPECT_NEAR(now.x, offset.x, 1e-5f);
    EXPECT_NEAR(now.y, offset.y, 1e-5f);
}

TEST_F(FighterAccessoryTest, ABossLooksAtItsOpponentOnlyWithinFiveUnits) {
    Pair(1, 26);
    LookAtByIKAnimator* look = npc->lookAtIK.get();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->hasLookAt);
    EXPECT_FLOAT_EQ(look->distanceBeginLookAt, 5.f);
    ASSERT_TRUE(look->currentAnimator);
    // With the boss at x 2, a player at 0 is 2 units away and one at -8 is 10 away, on either side
    // of the limit of 5. The near row comes first and leaves a weight above zero for the far row
    // to fall from.
    const struct {
        const char* what;
        float playerX;
        bool rises;
    } cases[] = {{"near: toward 1", 0.f, true}, {"far: toward 0", -8.f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player->transform()->set_position({c.playerX, 0.f, 0.f});
        // The weight carries over between rows, so the expected value starts from what is read
        // here. From 0.5, ten frames leave 0.5 * 0.599 of a gap to 1, which gives about 0.70.
        const float before = look->lookAtWeight;
        Frames(10);
        if (c.rises) {
            EXPECT_GT(look->lookAtWeight, before);
            // 10 frames of 0.02 s ease by (1 - 0.05)^10 of the gap.
            EXPECT_NEAR(look->lookAtWeight, 1.f - (1.f - before) * std::pow(0.95f, 10.f), 1e-4f);
        } else {
            EXPECT_LT(look->lookAtWeight, before);
        }
        // The IK pass hands the weight and the target over.
        EXPECT_FLOAT_EQ(look->currentAnimator->lookAtWeight(), look->lookAtWeight);
        EXPECT_EQ(look->currentAnimator->lookAtPosition(), player->transform()->position());
    }
    // A dead boss stops looking.
    npc->SetHP(0);
    npc->ChangeState(npc->idleState.get());
    Frames(1);
    // One frame has to take the weight handed to the animator to zero, so death cuts the look off
    // instead of easing it out as distance does.
    EXPECT_FALSE(look->hasLookAt);
    EXPECT_FLOAT_EQ(look->currentAnimator->lookAtWeight(), 0.f);
}

TEST_F(FighterAccessoryTest, SeasonalHeadItemsGoOnTheHeadOnTheUiLayerOutsideABattle) {
    engine::Resources::RegisterPrefab("Test/Hat", [] {
        auto hat = engine::GameObject::CreateDetached("Hat");
        // The hat and its child both start on layer 3, so the rows below can tell whether a layer
        // change reaches the child as well as the hat.
        hat->layer = 3;
        engine::GameObject::Create("Bell", hat.get())->layer = 3;
        return hat;
    });
    GlobalInfo::I()->noelHatTemplate = PrefabHandle("Test/Hat");
    GameManager::isNoelEvent = true;
    auto tmpl = engine::GameObject::CreateDetached("Model");
    engine::GameObject* headBone = engine::GameObject::Create("Head", tmpl.get());
    auto* items = tmpl->AddComponent<CharacterSkinAdd>();
    items->tranformHead = headBone->transform();
    items->useNoelHat = true;
    items->positionAtHead = {0.f, 0.25f, 0.f};
    const struct {
        const char* what;
        bool inBattle;
        int layer;
    } cases[] = {{"in a menu", false, 5}, {"in a battle", true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BattleManager::I()->isInBattle = c.inBattle;
        engine::GameObject* model = engine::Instantiate(tmpl.get());
        engine::GameObject* hat = model->FindDeep("Hat");
        ASSERT_NE(hat, nullptr);
        // Instantiate copies the model, so the hat has to hang on the copy's own head bone, not on
        // the template's bone that tranformHead was set to.
        EXPECT_EQ(hat->transform()->parent(), model->FindDeep("Head")->transform());
        EXPECT_EQ(hat->layer, c.layer);
        EXPECT_EQ(hat->FindDeep("Bell")->layer, c.layer);
        EXPECT_EQ(hat->transform()->localPosition, engine::Vector3(0.f, 0.25f, 0.f));
        EXPECT_NEAR(hat->transform()->localEulerAngles().x, 90.f, 0.05f);
    }
    // Outside the event: nothing.
    GameManager::isNoelEvent = false;
    // The template still asks for the hat, so the event flag alone keeps it off.
    EXPECT_EQ(engine::Instantiate(tmpl.get())->FindDeep("Hat"), nullptr);
}

TEST_F(FighterAccessoryTest, ClipsLoadedForTheBattleReplaceTheModelsOwn) {
    const engine::AnimationClip* clip = engine::AnimationClip::Load("Animations/Hero_Kael_Atk_1_1");
    ASSERT_NE(clip, nullptr);
    // The list is filled before Pair(), since the replacement is expected as soon as the fighters
    // are built. Load() returns a const clip and the list holds mutable references, hence the
    // cast.
    BattleManager::I()->characterOverrideAnimation = {engine::Ref<engine::AnimationClip>(
        const_cast<engine::AnimationClip*>(clip))};
    Pair();
    const auto* animator = player->model->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetOverride("Hero_Kael_Atk_1_1"), clip);
    EXPECT_FLOAT_EQ(player->Animator->GetAnimDuration("Hero_Kael_Atk_1_1"), clip->length);
    BattleManager::I()->characterOverrideAnimation.clear();
}

}  // namespace
