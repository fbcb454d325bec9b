/*
 * Puts heroes into the menu slots, the fused-hero item, the opponent item, the cinematic stage and
 * the single view, then reads back models, parents and animator states. Checks made right after a
 * call run before another frame is stepped, so they see what the call did by itself. Several tests
 * use one item twice in a row, since values left from the first use would show in the second.
 * GameManager's static fields choose the fusion and the opponent, so they are set before the
 * showcase is called.
 */
#include "tests/menus/ShowcaseFixture.h"

#include "menus/AnimationMergeItem.h"
#include "menus/EnemyBossAnimationItem.h"
#include "menus/FighterMergeAnimationItem.h"
#include "menus/ShowCharacterInUI.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

namespace {

// The layer is stored per object, so a model whose root alone was moved fails here at its first
// child.
bool AllOnLayer(const engine::GameObject* go, int layer) {
    if (go->layer != layer) return false;
    for (int i = 0; i < go->childCount(); ++i)
        if (!AllOnLayer(go->GetChild(i), layer)) return false;
    return true;
}

}  // namespace

TEST_F(ShowcaseFixture, TheSlotRowGrowsToOneSlotPerTextureAndHalfOfItShows) {
    ASSERT_EQ(showcase->listItem.size(), static_cast<size_t>(FighterAnimationInMergeMenu::kRenderTextures));
    for (size_t k = 0; k < showcase->listItem.size(); ++k) {
        FighterAnimationMergeItem* slot = showcase->listItem[k].get();
        ASSERT_NE(slot, nullptr);
        EXPECT_FLOAT_EQ(slot->transform()->localPosition.x, 5.f * static_cast<float>(k)) << k;
        EXPECT_EQ(slot->cameraCurrent->targetTexture.get(), showcase->listMainMenuRT[k].get()) << k;
        EXPECT_FALSE(slot->gameObject()->activeSelf()) << k;
    }
    showcase->ShowEnemyBossAnimation();
    showcase->ShowItem(true);
    // The half is an integer division: with 7 slots, 7 / 2 is 3, so slots 0 to 2 would show.
    for (size_t k = 0; k < showcase->listItem.size(); ++k)
        EXPECT_EQ(showcase->listItem[k]->gameObject()->activeSelf(), k < showcase->listItem.size() / 2) << k;
    EXPECT_FLOAT_EQ(showcase->lightAnimation->intensity, 0.7f);
    EXPECT_FALSE(showcase->enemyBossItem->gameObject()->activeSelf());
    showcase->ShowItem(false);
    for (auto& slot : showcase->listItem) EXPECT_FALSE(slot->gameObject()->activeSelf());

    // The merge screen frees the textures of the slots it does not need.
    showcase->ReleaseRenderTextures(2);
    // The argument is how many textures to keep, counted from the front: 0 and 1 stay created, the
    // others do not.
    for (size_t k = 0; k < showcase->listMainMenuRT.size(); ++k)
        EXPECT_EQ(showcase->listMainMenuRT[k]->IsCreated(), k < 2) << k;
}

TEST_F(ShowcaseFixture, ACardSlotShowsItsHeroInACardSkinAndItsOneShotsReturnToIdle) {
    const CharacterForMergeRecord& card = Card(1);
    FighterAnimationMergeItem* slot = Put(0, 1);
    ASSERT_NE(slot, nullptr);
    engine::GameObject* model = slot->characterCurrent.get();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(slot->gameObject()->activeSelf());
    EXPECT_TRUE(AllOnLayer(model, FighterAnimationInMergeMenu::kUILayer));
    EXPECT_EQ(model->transform()->localPosition, card.positionInMergeItem);
    EXPECT_NEAR(model->transform()->localEulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(slot->indexCharacter, 1);
    EXPECT_NE(std::find(card.listIndexSkin.begin(), card.listIndexSkin.end(), slot->indexSkinCurrent), card.listIndexSkin.end());
    engine::Animator* animator = slot->animatorItem.get();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentStateName(), card.animationIdleAtMainMenu);

    // The idle start checks its state four frames on; a one-shot plays through, then the idle
    // takes over.
    Steps(5);
    EXPECT_EQ(animator->currentStateName(), card.animationIdleAtMainMenu);
    showcase->PlaySelectAnimationOneTime(0);
    EXPECT_EQ(animator->currentStateName(), card.animationAtMainMenu);
    // The second argument is a fraction of the clip. At the start 0 is below 0.65; after 0.7 of
    // the length the one-shot counts as finished though its state is still current; another 0.5
    // makes 1.2 lengths, past the end, so the idle is back.
    EXPECT_FALSE(showcase->IsFinishAnimationOneTime(0, 0.65f));
    StepSeconds(animator->GetClipLength(card.animationAtMainMenu) * 0.7f);
    EXPECT_TRUE(showcase->IsFinishAnimationOneTime(0, 0.65f));
    EXPECT_EQ(animator->currentStateName(), card.animationAtMainMenu);
    StepSeconds(animator->GetClipLength(card.animationAtMainMenu) * 0.5f);
    EXPECT_EQ(animator->currentStateName(), card.animationIdleAtMainMenu);
    for (bool left : {true, false}) {
        showcase->PlayScareAnimationOneTime(0, left);
        EXPECT_EQ(animator->currentStateName(), left ? "Main_Scared_L" : "Main_Scared_R");
    }

    // A fighter without a model leaves the slot empty, and that is no error.
    ConfigFighterRecord modelless = Fighter(1);
    // This is a copy, so the shared config record keeps its controller.
    modelless.AnimatorController.clear();
    showcase->UpdateCharacter(1, card, modelless);
    EXPECT_EQ(showcase->GetCharacterObject(1), nullptr);
    EXPECT_TRUE(Log().Errors().empty());
}

TEST_F(ShowcaseFixture, ASlotThatTookAnotherSlotsModelReportsTheSkinItShows) {
    Put(0, 1);
    Put(3, 2);
    const int skin = showcase->GetIndexSkinCurrent(3);
    engine::GameObject* model = showcase->GetCharacterObject(3);
    ASSERT_NE(model, nullptr);
    // The source slot comes first, the target second. The model is moved, not copied: the same
    // pointer turns up in slot 0, the skin and hero index go with it, and slot 3 is left empty and
    // hidden. That is why the skin was read beforehand.
    showcase->ForceRobCharacter(3, 0);
    EXPECT_EQ(showcase->GetCharacterObject(0), model);
    EXPECT_EQ(model->transform()->parent(), showcase->listItem[0]->contain.get());
    EXPECT_EQ(showcase->GetIndexSkinCurrent(0), skin);
    EXPECT_EQ(showcase->listItem[0]->indexCharacter, 2);
    EXPECT_EQ(showcase->GetCharacterObject(3), nullptr);
    EXPECT_FALSE(showcase->listItem[3]->gameObject()->activeSelf());
    // The merge screen reads hero A's skin from the slot that now shows it.
    showcase->SetIndexItem(0, 3);
    EXPECT_EQ(showcase->GetIndexSkinCharacterA(), skin);
}

TEST_F(ShowcaseFixture, TheFusedHeroTakesItsFusionsPlaceAndOnlyListedFightersAreMirrored) {
    const MergeHeroesRecord& fusion = merges->records.front();
    // The completion animation follows the fusion chosen here and is the same in both cases below,
    // while the idle follows the fighter.
    GameManager::indexConfigMergeCharacter = fusion.id;
    struct Case {
        int fighter;
        float scaleX;
    };
    // The mirrored fighter goes first: the item is reused, so the second case also shows the scale
    // returning from -1 to 1. It leaves the fusion's own hero loaded, which the checks after the
    // loop need.
    for (const Case c : {Case{GlobalInfo::FlipCamTextureIdList.front(), -1.f}, Case{fusion.indexHeroMerge, 1.f}}) {
        showcase->SetCharacterMerge(c.fighter, 0);
        FighterMergeAnimationItem* fused = showcase->characterMergeItem.get();
        EXPECT_TRUE(fused->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(fused->cam->transform()->localScale.x, c.scaleX) << c.fighter;
        ASSERT_NE(fused->fighter.get(), nullptr);
        EXPECT_EQ(fused->mergeAnimation, fusion.animationMergeComplete);
        EXPECT_EQ(fused->idleAnimation, Fighter(c.fighter).IdleAnim);
    }
    // The fused hero plays its completion, then rests in its idle turned as the fusion says.
    showcase->PlayAnimationCharacterMerge();
    FighterMergeAnimationItem* fused = showcase->characterMergeItem.get();
    EXPECT_EQ(fused->animator->currentStateName(), fusion.animationMergeComplete);
    showcase->PlayAnimationIdleCharacterMerge();
    EXPECT_EQ(fused->animator->currentStateName(), Fighter(fusion.indexHeroMerge).IdleAnim);
    EXPECT_NEAR(fused->fighter->transform()->localEulerAngles().y, fusion.rotateCharacterWhenIdle.y, 1e-3f);
}

TEST_F(ShowcaseFixture, AnOrdinaryOpponentAfterABossPlaysItsOwnIdle) {
    const int boss = FirstBoss();
    const CustomBossInfor* bossRecord = ConfigDataManager::configCustomBoss->GetRecord(boss);
    ASSERT_NE(bossRecord, nullptr);
    // If the boss had no idle name of its own, the later check that the name was cleared would
    // prove nothing.
    ASSERT_FALSE(bossRecord->animationIdleInUI.empty());
    GameManager::P2FighterID = {boss};
    showcase->ShowEnemyBossAnimation();
    EnemyBossAnimationItem* opponent = showcase->enemyBossItem.get();
    EXPECT_EQ(opponent->animationIldeInUI, bossRecord->animationIdleInUI);
    EXPECT_EQ(opponent->animator->currentStateName(), bossRecord->animationIdleInUI);
    EXPECT_EQ(opponent->enemyObject->transform()->localPosition, bossRecord->positionInFindingPopup);

    // The same item now shows an ordinary fighter, so the boss's idle name and popup position must
    // be reset by the call.
    GameManager::P2FighterID = {1};
    showcase->ShowEnemyBossAnimation();
    EXPECT_TRUE(opponent->animationIldeInUI.empty());
    EXPECT_EQ(opponent->animator->currentStateName(), Fighter(1).IdleAnim);
    EXPECT_EQ(opponent->enemyObject->transform()->localPosition, engine::Vector3(0.f));
    // No frame is stepped since the boss was shown, so its model has to leave the container during
    // the call, not at the end of the frame.
    EXPECT_EQ(opponent->parentContain->childCount(), 1);

    showcase->HideEnemyBoss();
    EXPECT_FALSE(opponent->gameObject()->activeSelf());
}

TEST_F(ShowcaseFixture, TheCinematicStagesCopiesAndCallsBackWhenItsAnimationEnds) {
    Put(0, 1);
    Put(1, 2);
    const auto& records = ConfigDataManager::configAnimationMerge->records;
    for (size_t k : {size_t{0}, size_t{3}}) {
        const AnimationMergeRecord& r = records[k];
        // The callback holds a reference to this local, so the time stepped below has to carry
        // past the end of the animation before the pass is over.
        int calls = 0;
        AnimationMergeItem* stage = showcase->animationMergeItem.get();
        ASSERT_TRUE(stage->SetFighterBySceneObject(showcase->GetCharacterObject(0), showcase->GetCharacterObject(1),
                                                   [&calls] { ++calls; }, static_cast<int>(k)));
        EXPECT_EQ(GameManager::indexAnimationMerge, static_cast<int>(k));
        ASSERT_TRUE(stage->fighterA && stage->fighterB);
        EXPECT_NE(stage->fighterA.get(), showcase->GetCharacterObject(0));  // a copy
        // With overlap the pair stands at +0.5 and -0.5; otherwise both start at the record's x.
        EXPECT_FLOAT_EQ(stage->fighterA->transform()->localPosition.x, r.hasOverlapCharacter ? 0.5f : r.positionFighterStart.x);
        EXPECT_FLOAT_EQ(stage->fighterB->transform()->localPosition.x, r.hasOverlapCharacter ? -0.5f : r.positionFighterStart.x);
        EXPECT_EQ(stage->animatorFighterA->currentStateName(), r.nameAnimation);
        EXPECT_EQ(stage->contain->childCount(), 2) << "the previous copies are gone";
        // Stops 0.1 s short of the end, then goes 0.1 s past it: for a 2 s animation, no call at
        // 1.9 s and exactly one at 2.1 s.
        StepSeconds(r.timeRunAnimation - 0.1f);
        EXPECT_EQ(calls, 0) << k;
        StepSeconds(0.2f);
        EXPECT_EQ(calls, 1) << k;
    }
    showcase->animationMergeItem->CleanFighter();
    EXPECT_EQ(showcase->animationMergeItem->contain->childCount(), 0);
    // A record the table lacks stages nothing.
    EXPECT_FALSE(showcase->animationMergeItem->SetFighterBySceneObject(nullptr, nullptr, nullptr, 99));
}

TEST_F(ShowcaseFixture, TheSingleViewShowsOneModelAtATime) {
    ShowCharacterInUI* view = ShowCharacterInUI::CreateInScene(*engine::SceneManager::GetActiveScene());
    view->gameObject()->SetActive(true);
    EXPECT_EQ(view->GetTransformCharacter(), nullptr);
    for (int hero : {1, 2}) {
        view->ShowCharacter(Fighter(hero), 0, Fighter(hero).IdleAnim);
        ASSERT_NE(view->GetTransformCharacter(), nullptr);
        // On the second pass the view still holds hero 1's model, so a count of one means
        // ShowCharacter removes the old model within the call.
        EXPECT_EQ(view->contain->childCount(), 1);
        EXPECT_EQ(view->GetTransformCharacter()->localPosition, engine::Vector3(0.f, 0.05f, 0.f));
        EXPECT_EQ(view->animatorItem->currentStateName(), Fighter(hero).IdleAnim);
    }
}
