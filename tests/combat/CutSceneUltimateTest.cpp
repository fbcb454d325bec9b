// The cut-scene ultimate: built once per battle with a copy of the opponent, a cinematic with
// scheduled hits, and the fighters put where its hips bones end.
#include "combat/BattleCamera.h"
#include "combat/CutSceneUltimateSkill.h"
#include "combat/MapInfo.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/math/ColorUtility.h"
#include "state/GlobalInfo.h"
#include "tests/combat/SkillScriptFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Stages a small cinematic by hand and checks what it does to the real fighters before, during and
// after it plays. SetUp points the battle manager at the two models and writes a one-second
// timeline that moves a hips bone for each side. Build assembles the set around that timeline,
// lets the skill prepare itself and leaves it hidden; Activate then shows and starts it, and has
// to come after Build. The battle manager, the battle camera and GlobalInfo are shared between
// cases, so the tests set the values they depend on before activating.
class CutSceneUltimateTest : public SkillScriptTest {
protected:
    void SetUp() override {
        SkillScriptTest::SetUp();
        BattleManager::I()->playerObject = player->model.get();
        BattleManager::I()->enemyObject = npc->model.get();
        BattleManager::I()->positionYGround = 0.f;
        timeline = std::make_unique<engine::TimelineAsset>();
        timeline->duration = 1.0;
        engine::TimelineTrack p1, p2;
        p1.binding = "P1Model";
        p1.bone = "Hips";
        // Over the one second the caster's hips travel from x 0 to 3 and the opponent's from 1 to
        // 5, so 3 and 5 are the end marks the placement tests work from.
        p1.keys = {{0.0, {0, 1, 0}}, {1.0, {3, 1, 0}}};
        p2.binding = "P2Animator";
        p2.bone = "Hips";
        p2.keys = {{0.0, {1, 1, 0}}, {1.0, {5, 1, 0}}};
        timeline->tracks = {p1, p2};
    }

    // The staged set: the director over the caster's model (with a hips bone unless told
    // otherwise), the opponent's holder and placeholder, and the timeline's opponent animator.
    CutSceneUltimateSkill* Build(bool casterHasHips = true) {
        GameObject* root = GameObject::Create("CutScene");
        auto* skill = root->AddComponent<CutSceneUltimateSkill>();
        GameObject* stage = GameObject::Create("Director", root);
        skill->playableDirector = stage->AddComponent<engine::PlayableDirector>();
        skill->playableDirector->playableAsset = timeline.get();
        GameObject* p1 = GameObject::Create("P1Model", stage);
        // Under the other name a lookup of the timeline's "Hips" bone finds nothing below the
        // caster's model, which is how the missing-bone case is made.
        GameObject::Create(casterHasHips ? "Hips" : "Pelvis", p1);
        skill->transformP1 = p1->transform();
        GameObject* contain = GameObject::Create("ContainP2", stage);
        skill->containP2 = contain->transform();
        skill->tranformDefaultP2 = GameObject::Create("Placeholder", contain)->transform();
        skill->animatorControlP2 = GameObject::Create("P2Animator", stage)->AddComponent<engine::Animator>();
        skill->offsetXWhenFinish = 0.5f;
        // Both hits are due at the same moment, 0.5 s, which is what forces the skill to spread
        // them over frames.
        skill->listDameInfor = {{0.5f, HitDataIndexName::ULTI_MOVE_SMALL}, {0.5f, HitDataIndexName::ULTI_MOVE_SMALL}};
        skill->PreCreated(player);
        Step();
        EXPECT_FALSE(root->activeSelf());  // it waits hidden for its activation
        return skill;
    }

    void Activate(CutSceneUltimateSkill* skill) {
        // The order matters: the player must be in its ultimate state for the later return to idle
        // to mean anything, and the hidden skill object must be active before it is started.
        EnterUltimate(player);
        skill->gameObject()->SetActive(true);
        skill->StartSkill(player);
    }

    // The fixture owns the asset and each director gets only a raw pointer, so one timeline serves
    // every skill a test builds.
    std::unique_ptr<engine::TimelineAsset> timeline;
};

TEST_F(CutSceneUltimateTest, HitsDueTogetherLandOnConsecutiveFrames) {
    auto* skill = Build();
    Activate(skill);
    EXPECT_FALSE(player->gameObject()->activeSelf());
    // While the cinematic plays, the real fighters are parked far off on opposite sides.
    EXPECT_FLOAT_EQ(player->transform()->localPosition.x, -500.f);
    EXPECT_FLOAT_EQ(npc->transform()->localPosition.x, 500.f);
    std::vector<int> hitFrames;
    int hp = npc->HP();
    // Sixty frames of 1/60 s cover the whole timeline. HP is compared once a frame, so two hits
    // landing on the same frame would add a single entry and fail the size check.
    for (int frame = 0; frame < 60; ++frame) {
        Step(1.f / 60.f);
        if (npc->HP() != hp) hitFrames.push_back(frame);
        hp = npc->HP();
    }
    ASSERT_EQ(hitFrames.size(), 2u);
    EXPECT_EQ(hitFrames[1], hitFrames[0] + 1);
}

TEST_F(CutSceneUltimateTest, TheFightersEndAtTheHipsOnTheGroundWithTheCameraOnThem) {
    struct Case {
        bool casterFacesRight;
        bool tutorial;
        float casterX, victimX;
    };
    // Facing right, the fighters end at 3 and 5 - 0.5 = 4.5, the 0.5 being the skill's finish
    // offset that draws the victim closer. Facing left mirrors both to -3 and -4.5. In the
    // tutorial the bones do not decide: the pair ends at -1 and 1.
    for (const Case& c : {Case{true, false, 3.f, 5.f - 0.5f}, Case{false, false, -3.f, -5.f + 0.5f},
                          Case{true, true, -1.f, 1.f}}) {
        GlobalInfo::IsInTutorialBattle = c.tutorial;
        player->transform()->localPosition = {c.casterFacesRight ? -2.f : 2.f, 0.f, 0.f};
        npc->transform()->localPosition = {c.casterFacesRight ? 2.f : -2.f, 0.f, 0.f};
        Frames(2);
        player->UpdateFacingEnemy();
        ASSERT_EQ(player->isFacingRight, c.casterFacesRight);
        BattleCamera::I()->pauseUpdateCamera = false;
        BattleCamera::I()->mTargetPosition = Vector3(999.f);  // framed again at the end
        auto* skill = Build();
        Activate(skill);
        EXPECT_TRUE(BattleCamera::I()->pauseUpdateCamera);
        // The mirroring is done by flipping the stage's x scale, which turns a hips position of 3
        // into -3.
        EXPECT_FLOAT_EQ(skill->playableDirector->transform()->localScale.x, c.casterFacesRight ? 1.f : -1.f);
        ASSERT_TRUE(RunUntil([&] { return player->stateID() == StateID::IdleStateID; }, 3.f));
        EXPECT_NEAR(player->transform()->position().x, c.casterX, 1e-4f) << c.casterFacesRight << c.tutorial;
        EXPECT_NEAR(npc->transform()->position().x, c.victimX, 1e-4f) << c.casterFacesRight << c.tutorial;
        for (BaseCharacter* f : {player, npc}) {
            EXPECT_FLOAT_EQ(f->transform()->position().y, 0.f);
            EXPECT_FLOAT_EQ(f->transform()->position().z, 0.f);
            EXPECT_TRUE(f->gameObject()->activeSelf());
        }
        EXPECT_NE(BattleCamera::I()->mTargetPosition.x, 999.f);
        EXPECT_FALSE(BattleCamera::I()->pauseUpdateCamera);
        EXPECT_FALSE(skill->gameObject()->activeSelf());
        StepSeconds(1.5f);  // the battle manager wakes the victim
        // Each pass costs the victim two hits, so its HP is refilled to keep the damage from
        // adding up over the three passes.
        npc->SetHP(npc->maxHP());
    }
    GlobalInfo::IsInTutorialBattle = false;
}

TEST_F(CutSceneUltimateTest, MissingBonesAndAForcedHideLeaveTheFightersWhereTheyWere) {
    // Without the caster's hips bone the caster stays at its saved place.
    auto* skill = Build(/*casterHasHips=*/false);
    const Vector3 saved = player->transform()->position();
    Activate(skill);
    ASSERT_TRUE(RunUntil([&] { return player->stateID() == StateID::IdleStateID; }, 3.f));
    EXPECT_NEAR(player->transform()->position().x, saved.x, 1e-4f);
    StepSeconds(1.5f);

    // Cut short in its first frames, the cinematic puts both back and shows them.
    const Vector3 p = player->transform()->position(), e = npc->transform()->position();
    // The same built skill is started a second time here; it is not prepared again between runs.
    Activate(skill);
    Step();
    EXPECT_FALSE(npc->gameObject()->activeSelf());
    skill->ForcesHideSkill();
    skill->HideSkill();
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_TRUE(npc->gameObject()->activeSelf());
    // Had the early hide skipped the restore, the two would still stand at their parking places,
    // -500 and 500.
    EXPECT_NEAR(player->transform()->position().x, p.x, 1e-4f);
    EXPECT_NEAR(npc->transform()->position().x, e.x, 1e-4f);
}

TEST_F(CutSceneUltimateTest, AColourSetThatCannotBeReadFallsBackToTheFixedSet) {
    GlobalInfo* info = GlobalInfo::I();
    ASSERT_NE(info, nullptr);
    // Only the first colour is malformed, since "zz" is not hexadecimal, so a single bad entry is
    // enough to bring in the fixed background.
    info->listColorCutSceneUltimate = {ColorCutSceneUltimate{"zz0000", "000000", "000000"}};
    // A stage whose variant takes the tints.
    GameObject* mapObject = GameObject::Create("Map");
    // The map stays inactive while its lists are filled, so whatever runs on activation finds the
    // variant, the material and the mesh already there.
    mapObject->SetActive(false);
    MapInfo* map = mapObject->AddComponent<MapInfo>();
    map->listMap.push_back(DataMap{GameObject::Create("Variant", mapObject), true});
    map->MaterialList.emplace_back(engine::Material::Create("Stage"));
    auto* mesh = GameObject::Create("Floor", mapObject)->AddComponent<engine::MeshRenderer>();
    mesh->sharedMaterials.resize(1);
    map->MeshList.emplace_back(mesh);
    mapObject->SetActive(true);
    // With a single variant in the list the random choice has one possible outcome.
    map->SetRandomMap();
    BattleManager::I()->currentMap = map;
    auto* skill = Build();
    Activate(skill);
    engine::Color fixed;
    ASSERT_TRUE(engine::ColorUtility::TryParseHtmlString("#520052", fixed));
    EXPECT_EQ(skill->appliedColours.background, fixed);
    EXPECT_TRUE(Log().Contains("cannot be read", engine::LogLevel::Warning));
    ASSERT_NE(map->tempMaterial, nullptr);
    // The tint is a fade, so the colour is compared only after its full length plus 0.05 s.
    StepSeconds(MapInfo::kTintSeconds + 0.05f);
    ASSERT_NE(map->tempMaterial, nullptr);
    EXPECT_EQ(map->tempMaterial->GetColor(MapInfo::kColorProperty), fixed);
    ASSERT_TRUE(RunUntil([&] { return player->stateID() == StateID::IdleStateID; }, 3.f));
    // The fade back needs the same time after the hand-back; only then is the temporary material
    // dropped and the cached one back in the mesh's slot.
    StepSeconds(MapInfo::kTintSeconds + 0.05f);
    EXPECT_EQ(map->tempMaterial, nullptr) << "restored";
    EXPECT_EQ(mesh->sharedMaterials[0], map->cacheMaterial);
}

}  // namespace
