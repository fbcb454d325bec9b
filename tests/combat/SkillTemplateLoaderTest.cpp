// The skill template loader: templates from JSON, refusals that name the problem, the per-fighter
// load that disables a move with a dangling path, hit index or pooled object, and the content check.
#include "combat/FighterContentCheck.h"
#include "combat/GroundBombSkill.h"
#include "combat/LaserBullet.h"
#include "combat/SkillTemplateLoader.h"
#include "combat/UltimateSkillNew.h"
#include "data/CharacterInfo.h"
#include "data/CustomNormalSkillBoss.h"
#include "tests/combat/SkillFixture.h"
#include "tools/ContentCheck.h"

namespace {

// Feeds JSON texts to SkillTemplateLoader::Build and looks at the object tree or the refusal it
// gives back, then moves on to the loading of whole fighters and bosses. Build answers with a null
// tree and a filled error string, while LoadFighterSkills returns a list of problems and leaves
// the pointer of a refused move empty, so the tests read two different channels. SetUp calls
// Register after the base fixture is up. Fighter data is spoiled on copies, except in the last
// test, which edits the loaded asset itself and puts the old path back.
class SkillTemplateLoaderTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SkillTemplateLoader::Register();
    }
    // A text that does not parse is recorded as a test failure together with the text, but the
    // caller still gets an empty object, so the test runs on without touching an empty optional.
    static engine::Json J(const char* text) {
        auto j = engine::ParseJson(text);
        EXPECT_TRUE(j.has_value()) << text;
        return j.value_or(engine::Json::object());
    }
};

// Parts are named in the JSON by their path in the tree, as Core is for LaserParticle. The test
// first reads the built template and then a copy of it, because pointers that are right in the
// template can still be wrong in the copy.
TEST_F(SkillTemplateLoaderTest, ATemplateBuildsItsPartsAndACopyPointsAtItsOwn) {
    std::string error;
    // LaserType 1 comes out as Swept below. That kind depends on sweptDuration, and the next test
    // has the same LaserType without a duration refused.
    auto tree = SkillTemplateLoader::Build(J(R"({"class":"LaserBullet","tag":"SMALL_SKILL",
        "components":[{"type":"BoxCollider2D","size":{"x":1,"y":0.4}}],
        "children":[{"name":"Core","components":[{"type":"ParticleSystem","duration":2,"loop":true}]}],
        "fields":{"LaserType":1,"sweptDuration":0.5,"LaserParticle":["Core"],"bulletHitType":2,"maxHitNum":2,
                  "durationCheckHit":1,"rightSweptAngle":{"angleStart":10,"angleEnd":-10},"hitCollider":""}})"),
                                           "SkillNormal/Test", error);
    ASSERT_NE(tree, nullptr) << error;
    auto* tmpl = tree->GetComponent<LaserBullet>();
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tree->tag, "SMALL_SKILL");
    EXPECT_EQ(tmpl->LaserType, LaserBulletType::Swept);
    EXPECT_FLOAT_EQ(tmpl->rightSweptAngle.angleEnd, -10.f);
    // Instantiate takes a component and returns its counterpart on a copied object. The particle
    // found through the copy must hang below the copy's own object; a pointer left on the template
    // would make the copy play and move the template's parts.
    LaserBullet* copy = engine::Instantiate(tmpl);
    ASSERT_EQ(copy->LaserParticle.size(), 1u);
    EXPECT_EQ(copy->LaserParticle[0]->gameObject()->parent(), copy->gameObject());
    EXPECT_EQ(copy->hitBoxCollider->gameObject(), copy->gameObject());
    // One BoxCollider2D was authored, so one is expected. A list carried over from the template
    // and then collected again on the copy would hold 2.
    EXPECT_EQ(copy->allCollider2D.size(), 1u);
}

// The expected text is searched as a part of the message, so the wording around it may change, but
// the field, path or value it names has to stay.
TEST_F(SkillTemplateLoaderTest, AnAssetThatDoesNotFitIsRefusedWithItsProblem) {
    const struct {
        const char* what;
        const char* json;
        const char* error;
    } cases[] = {
        {"unknown class", R"({"class":"Nope"})", "unknown skill class"},
        {"unknown field", R"({"class":"NormalBullet","components":[{"type":"BoxCollider2D"}],"fields":{"speed":3}})",
         "no field 'speed'"},
        {"wrong type", R"({"class":"NormalBullet","components":[{"type":"BoxCollider2D"}],"fields":{"moveSpeed":"x"}})",
         "moveSpeed"},
        {"negative speed", R"({"class":"NormalBullet","components":[{"type":"BoxCollider2D"}],"fields":{"moveSpeed":-2}})",
         "moveSpeed is negative"},
        {"unknown enum", R"({"class":"NormalBullet","components":[{"type":"BoxCollider2D"}],"fields":{"bulletType":9}})",
         "bulletType"},
        {"no fly time", R"({"class":"FlyUltimateSkillNew","components":[{"type":"BoxCollider2D"}],
            "fields":{"boxCollider2D":"","totalTimeFly":0,"mListAnimInfo":[{"nameAnim":"A","combatType":0,
            "listCombatValue":[{"beginTime":0,"endTime":1,"sizeBox":{"x":1,"y":1}}]}]}})", "totalTimeFly"},
        {"no pull time", R"({"class":"ThanosUltimateSkillNew","components":[{"type":"BoxCollider2D"}],
            "fields":{"boxCollider2D":"","mListAnimInfo":[{"nameAnim":"A","combatType":0,
            "listCombatValue":[{"beginTime":0,"endTime":1,"sizeBox":{"x":1,"y":1}}]}]}})", "maxPullTime"},
        {"no steps", R"({"class":"UltimateSkillNew","components":[{"type":"BoxCollider2D"}],
            "fields":{"boxCollider2D":"","mListAnimInfo":[]}})", "mListAnimInfo has no step"},
        {"a negative forced end", R"({"class":"NormalSkillNew","components":[{"type":"BoxCollider2D"}],"fields":{
            "boxCollider2D":"","mListAnimInfo":[{"nameAnim":"A","combatType":4,"normalizedTimeForceEndAnim":-0.2}]}})",
         "normalizedTimeForceEndAnim is negative"},
        {"a negative effect time", R"({"class":"NormalSkillNew","components":[{"type":"BoxCollider2D"}],"fields":{
            "boxCollider2D":"","mListAnimInfo":[{"nameAnim":"A","combatType":4,"listEffectValue":[{"id":1,"duration":-1}]}]}})",
         "listEffectValue[0].duration is negative"},
        {"a negative destroy delay", R"({"class":"NormalBulletWithHitMissAction","components":[{"type":"BoxCollider2D"}],
            "fields":{"DelayDestroy":-1}})", "DelayDestroy is negative"},
        {"a negative miss distance", R"({"class":"NormalBulletWithHitMissAction","components":[{"type":"BoxCollider2D"}],
            "fields":{"missDistance":-2}})", "missDistance is negative"},
        {"a negative collider size", R"({"class":"NormalBullet","components":[{"type":"BoxCollider2D","size":{"x":-1,"y":1}}]})",
         "negative or absurd size"},
        {"a negative particle duration", R"({"class":"NormalBullet","components":[{"type":"BoxCollider2D"}],
            "children":[{"name":"Glow","components":[{"type":"ParticleSystem","duration":-1}]}]})", "negative or absurd duration"},
        {"a spawn list that spawns itself", R"({"class":"SpidermanControlSkill",
            "fields":{"bulletList":[{"template":"SkillNormal/Self","timeCreate":0.1}]}})", "template cycle through 'SkillNormal/Self'"},
        {"a spawn list that names itself by path", R"({"class":"SpawnBulletSkill",
            "fields":{"bulletList":[{"templatePath":"Self","timeCreate":0.1}]}})", "template cycle through 'SkillNormal/Self'"},
        {"a spawn list with a dangling template", R"({"class":"SpawnBulletSkill",
            "fields":{"bulletList":[{"template":"SkillNormal/None","timeCreate":0.1}]}})", "no template 'SkillNormal/None'"},
        {"no sweep time", R"({"class":"LaserBullet","components":[{"type":"BoxCollider2D"}],"fields":{"LaserType":1}})",
         "sweptDuration"},
        {"a bomb that cannot move", R"({"class":"GroundBombSkill","fields":{"moveSpeed":0}})", "moveSpeed"},
        {"a window of speed 0", R"({"class":"NormalSkillNew","components":[{"type":"BoxCollider2D"}],"fields":{
            "boxCollider2D":"","mListAnimInfo":[{"nameAnim":"A","boostSpeedAnimInfo":[{"endNormalizedTime":0.5,"animSpeed":0}]}]}})",
         "speed 0"},
        {"a missing projectile", R"({"class":"NormalSkillNew","components":[{"type":"BoxCollider2D"}],"fields":{
            "boxCollider2D":"","mListAnimInfo":[{"nameAnim":"A","combatType":1,"listProjectitleValue":[{"indexBullet":2}]}]}})",
         "projectile 2"},
        {"a hit step without boxes", R"({"class":"UltimateSkillNew","components":[{"type":"BoxCollider2D"}],"fields":{
            "boxCollider2D":"","mListAnimInfo":[{"nameAnim":"A","combatType":0}]}})", "without hit boxes"},
        {"a missing part", R"({"class":"NormalBullet","fields":{"hitCollider":"Nothing"}})", "no such part"},
        {"a dangling template", R"({"class":"GroundBombSkill","fields":{"explosionTemplate":"SkillNormal/None"}})",
         "no template"},
        {"itself as a template", R"({"class":"GroundBombSkill","fields":{"explosionTemplate":"SkillNormal/Self"}})",
         "cycle"},
        {"unknown component", R"({"class":"NormalBullet","components":[{"type":"MeshCollider"}]})", "unknown component"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new string for each case keeps an earlier message from satisfying the search of a
        // later one.
        std::string error;
        // The cases share the path SkillNormal/Self, which is what makes the self references
        // cyclic. One case writes that full path in template, another writes just Self in
        // templatePath, and both must be reported as SkillNormal/Self, so the short form is
        // completed before the cycle is looked for.
        auto tree = SkillTemplateLoader::Build(J(c.json), "SkillNormal/Self", error);
        EXPECT_EQ(tree, nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The step list is one object used by the template and its copies, so the progress of a running
// skill cannot be kept in it. It is asked from the copy by step index, as in AnimDuration(0) or
// IsCheckHit(0, 0).
TEST_F(SkillTemplateLoaderTest, ACopySharesTheTemplatesStepsAndStoredPlayStateIsIgnored) {
    Pair();
    // Play state written into an older asset loads without an error and is not taken as played.
    std::string error;
    // The stored play state differs from a fresh start on purpose: a duration of 9 and flags set
    // to true. If the loader took them over, the checks at the end would see them.
    auto tree = SkillTemplateLoader::Build(J(R"({"class":"UltimateSkillNew","components":[{"type":"BoxCollider2D"}],
        "fields":{"boxCollider2D":"","mListAnimInfo":[{"nameAnim":"Hero_Kael_Ulti","combatType":0,
            "IsAnimFinish":true,"AnimDuration":9,
            "listCombatValue":[{"beginTime":0,"endTime":1,"sizeBox":{"x":1,"y":1},"IsCheckHit":true}],
            "listEffectValue":[{"id":3,"duration":0.5,"IsSpawn":true}]}]}})"),
                                           "SkillUlti/Stored", error);
    ASSERT_NE(tree, nullptr) << error;
    auto* tmpl = tree->GetComponent<UltimateSkillNew>();
    ASSERT_EQ(tmpl->mListAnimInfo.size(), 1u);
    UltimateSkillNew* copy = engine::Instantiate(tmpl);
    // Equal addresses are compared because equal contents would also be found in a separate copy
    // of the steps.
    EXPECT_EQ(&copy->mListAnimInfo[0], &tmpl->mListAnimInfo[0]);
    copy->StartSkill(player);
    // After StartSkill the length is the one the player's animator gives for the step's nameAnim,
    // not the 9 from the asset.
    EXPECT_FLOAT_EQ(copy->AnimDuration(0), player->Animator->GetAnimDuration("Hero_Kael_Ulti"));
    EXPECT_FALSE(copy->IsAnimFinish(0));
    EXPECT_FALSE(copy->IsCheckHit(0, 0));
    EXPECT_FALSE(copy->IsEffectSpawned(0, 0));
}

// A names B and B names A. Building A asks for B, whose factory starts a second Build while A is
// still open; that inner Build meets A again, reports the cycle and returns null. The outer Build
// then sees just a template that could not be had, so the word cycle appears in the inner error
// and the outer one says that there is no CycleB.
TEST_F(SkillTemplateLoaderTest, TemplatesThatReachEachOtherAreACycle) {
    // The factory keeps an error string of its own, since its null result is what reaches the
    // outer Build, not its message.
    engine::Resources::RegisterPrefab("SkillNormal/CycleB", [] {
        std::string error;
        auto t = SkillTemplateLoader::Build(
            J(R"({"class":"GroundBombSkill","fields":{"explosionTemplate":"SkillNormal/CycleA"}})"), "SkillNormal/CycleB", error);
        EXPECT_NE(error.find("cycle"), std::string::npos) << error;
        return t;
    });
    std::string error;
    auto a = SkillTemplateLoader::Build(J(R"({"class":"GroundBombSkill","fields":{"explosionTemplate":"SkillNormal/CycleB"}})"),
                                        "SkillNormal/CycleA", error);
    EXPECT_EQ(a, nullptr);
    EXPECT_NE(error.find("no template 'SkillNormal/CycleB'"), std::string::npos) << error;
}

// A move is disabled by leaving its template pointer empty, and the rest of the fighter still
// loads. What a fault takes down depends on who uses the spoiled data: a path belongs to one move,
// the hit records serve both moves, and the pooled object is needed by the ultimate alone.
TEST_F(SkillTemplateLoaderTest, AFighterMoveWithADanglingNeedIsDisabledAndReported) {
    Pair();
    CharacterInfo info = *player->animInfo;
    // A null problem means that the load must report nothing. The two flags tell which of the
    // moves still has its template afterwards.
    const struct {
        const char* what;
        std::function<void(CharacterInfo&)> spoil;
        const char* problem;
        bool normalLoaded, ultiLoaded;
    } cases[] = {
        {"as authored", [](CharacterInfo&) {}, nullptr, true, true},
        {"a dangling projectile path", [](CharacterInfo& i) { i.normalMoveData.projectiles[0].templatePath = "Gone"; },
         "no skill template 'SkillNormal/Gone'", false, true},
        {"a dangling ultimate path", [](CharacterInfo& i) { i.ultiMoveDataPath = "Gone"; }, "SkillUlti/Gone", true, false},
        {"a missing hit record", [](CharacterInfo& i) { i.HitDataList.clear(); }, "which HitDataList lacks", false, false},
        {"a missing pooled object", [](CharacterInfo& i) { i.cacheData.clear(); }, "which cacheData lacks", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case spoils a new copy, so the fault of one case is not carried into the next.
        CharacterInfo copy = info;
        c.spoil(copy);
        const auto problems = SkillTemplateLoader::LoadFighterSkills(copy, "Hero_Kael");
        // Only the first problem is matched, because one fault such as an empty HitDataList can be
        // reported for more than one move. The ASSERT comes first, as front() on an empty list is
        // undefined.
        if (c.problem) {
            ASSERT_FALSE(problems.empty());
            EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
            EXPECT_NE(problems.front().find("CharacterInfo/Hero_Kael"), std::string::npos);
        } else {
            // The message is evaluated only when the check fails, so front() is not called on the
            // empty list that is expected here.
            EXPECT_TRUE(problems.empty()) << problems.front();
        }
        EXPECT_EQ(static_cast<bool>(copy.normalMoveData.projectiles[0].tempTemplate), c.normalLoaded);
        EXPECT_EQ(static_cast<bool>(copy.ultiMoveData), c.ultiLoaded);
    }
}

// The same two copies are loaded twice, first as authored and then with one path spoiled. The
// second load must also take away the template that the first one gave to the spoiled move, or the
// boss would go on using a move that was reported as broken.
TEST_F(SkillTemplateLoaderTest, ABossesExtraMovesLoadByTheirPathsAndADanglingOneIsDisabledAndReported) {
    auto* info = DataAssets::Load<CharacterInfo>("CharacterInfo/Boss_Ashmire");
    auto* authored = DataAssets::Load<CustomNormalSkillBoss>("ConfigCustomNormalSkillBoss/Boss_Ashmire");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(authored, nullptr);
    // Two moves are needed: index 1 is spoiled below while index 0 has to stay loaded.
    ASSERT_GE(authored->listNormalSkillAdded.size(), 2u);
    CharacterInfo copy = *info;
    CustomNormalSkillBoss extra = *authored;
    EXPECT_TRUE(SkillTemplateLoader::LoadFighterSkills(copy, "Boss_Ashmire", {}, &extra).empty());
    for (const auto& move : extra.listNormalSkillAdded)
        for (const auto& p : move.projectiles) EXPECT_TRUE(p.tempTemplate) << p.templatePath;
    // A spawned extra move is its template.
    Pair(33, 2);
    BaseSkill* shot = player->SpawnProjectile(extra.listNormalSkillAdded[0].projectiles[0]);
    ASSERT_NE(shot, nullptr);
    // The object's name tells which template the shot came from; the move at index 0 uses the one
    // numbered 1.
    EXPECT_EQ(shot->gameObject()->name, "Boss_Ashmire_Extra_1");

    extra.listNormalSkillAdded[1].projectiles[0].templatePath = "Gone";
    const auto problems = SkillTemplateLoader::LoadFighterSkills(copy, "Boss_Ashmire", {}, &extra);
    // Exactly one problem, so the broken extra move is not reported twice and the other moves stay
    // silent. Its text gives the asset, the move index and the projectile index, which is enough
    // to find the entry.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "ConfigCustomNormalSkillBoss/Boss_Ashmire.listNormalSkillAdded[1].projectiles[0]: "
                           "no skill template 'SkillNormal/Gone'");
    EXPECT_TRUE(extra.listNormalSkillAdded[0].projectiles[0].tempTemplate);
    EXPECT_FALSE(extra.listNormalSkillAdded[1].projectiles[0].tempTemplate);
    // Unloading clears the pointer of move 0, which was still set two lines above.
    SkillTemplateLoader::UnloadFighterSkills(copy, &extra);
    EXPECT_FALSE(extra.listNormalSkillAdded[0].projectiles[0].tempTemplate);
}

TEST_F(SkillTemplateLoaderTest, TheFighterContentCheckReportsBrokenSkills) {
    // An empty result before the edit shows that the problem found later comes from the edit.
    EXPECT_TRUE(FighterContentCheck::Run().empty());
    auto* info = DataAssets::Load<CharacterInfo>("CharacterInfo/Hero_Kael");
    ASSERT_NE(info, nullptr);
    const std::string kept = info->ultiMoveDataPath;
    // The path is changed on the loaded asset and not on a copy, because neither Run takes an
    // argument and both have to come upon the fault by themselves.
    info->ultiMoveDataPath = "Missing";
    // The fighter check and the packaged-content check of the app both see it.
    for (const auto& problems : {FighterContentCheck::Run(), ContentCheck::Run()}) {
        bool found = false;
        // The matches are gathered over the whole list, so the position of the problem among
        // others does not matter.
        for (const auto& p : problems) found |= p.find("no skill template 'SkillUlti/Missing'") != std::string::npos;
        EXPECT_TRUE(found);
    }
    // The loop above uses EXPECT and not ASSERT, so this line is reached even after a failed check
    // and the shared asset gets its path back.
    info->ultiMoveDataPath = kept;
}

}  // namespace
