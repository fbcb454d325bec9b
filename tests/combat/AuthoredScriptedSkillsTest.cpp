// Every authored skill of the scripted, melee, charge, spawn and cut-scene classes loads as a
// template and runs against a standing opponent until it ends and the fighter is free again.
#include "combat/CutSceneUltimateSkill.h"
#include "combat/ScriptedSkillClasses.h"
#include "combat/SkillTemplateLoader.h"
#include "engine/core/Json.h"
#include "engine/resources/Resources.h"
#include "tests/combat/SkillScriptFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The template paths under the two skill roots whose class is one of the scripted classes.
std::vector<std::string> AuthoredPaths() {
    // Gathers load paths in the form the resource loader takes: the root and the file's stem are
    // joined as they stand, with no separator added and the extension dropped. A root folder that
    // does not exist is passed over.
    std::vector<std::string> out;
    for (const char* root : {SkillTemplateLoader::kNormalRoot, SkillTemplateLoader::kUltiRoot}) {
        const auto dir = engine::Resources::Root() / root;
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            auto j = engine::ParseJson(ss.str());
            // The tests run left to right and each guards the next: parsed, then an object, then a
            // "class" entry, then a string. A file failing any of them is left out of the list and
            // does not stop the search.
            if (!j || !j->is_object() || !j->contains("class") || !(*j)["class"].is_string()) continue;
            if (ScriptedSkillClasses::Knows((*j)["class"].get<std::string>()))
                out.push_back(std::string(root) + e.path().stem().string());
        }
    }
    // Directory order is unspecified. The skills below share one pair of fighters, so a fixed
    // order keeps a failing run repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Gives these tests their own suite name on the script fixture and adds no state.
class AuthoredScriptedSkillsTest : public SkillScriptTest {};

// One pair of fighters serves the whole list, so each pass starts by putting back positions,
// health and state and finishes by undoing what a skill may have left switched off.
TEST_F(AuthoredScriptedSkillsTest, EveryAuthoredSkillRunsToItsEnd) {
    SkillTemplateLoader::Register();
    ScriptedSkillClasses::InstallHooks();
    BattleManager::I()->playerObject = player->model.get();
    BattleManager::I()->enemyObject = npc->model.get();
    const auto paths = AuthoredPaths();
    std::set<std::string> classes;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // Cleared for each path, so the error check at the end of the pass reports only what this
        // skill logged.
        Log().Clear();
        BaseSkill* tmpl = engine::Resources::Load<BaseSkill>(path);
        ASSERT_NE(tmpl, nullptr) << path;
        classes.insert(std::string(tmpl->TypeName()));
        // Four units apart again, because the previous skill may have moved either fighter. The
        // opponent also gets full health and its idle state back.
        player->transform()->localPosition = {-2.f, 0.f, 0.f};
        npc->transform()->localPosition = {2.f, 0.f, 0.f};
        npc->SetHP(npc->maxHP());
        npc->ChangeState(npc->idleState.get());
        Frames(5);
        const bool cutScene = dynamic_cast<CutSceneUltimateSkill*>(tmpl) != nullptr;
        BaseSkill* skill = PoolManager::I()->GetSkill(tmpl);
        engine::Ref<BaseSkill> ref(skill);
        // A cut-scene skill takes an extra preparation call and one frame before the fighter
        // enters the ultimate state. The other classes go straight to the start.
        if (cutScene) {
            skill->PreCreated(player);
            Step();
        }
        // The fighter has to be in the ultimate state before the skill starts, since leaving that
        // state is half of what counts as the end.
        EnterUltimate(player);
        skill->gameObject()->SetActive(true);
        skill->StartSkill(player);
        // False after 8 seconds has two meanings: the skill is still running, which fails the
        // check below, or the skill ended but the fighter stayed in the ultimate state, which is
        // allowed and repaired by hand.
        const bool ended = RunUntil([&] { return Ended(ref) && player->stateID() != StateID::UltimateSkillStateID; }, 8.f);
        // A charge or ram whose script ends nothing is handed back by the test.
        if (!ended && Ended(ref)) player->ChangeState(player->idleState.get());
        EXPECT_TRUE(Ended(ref)) << path;
        EXPECT_TRUE(player->gameObject()->activeSelf() && npc->gameObject()->activeSelf()) << path;
        EXPECT_TRUE(Log().Errors().empty()) << path << ": " << (Log().Errors().empty() ? "" : Log().Errors().front());
        // Time for anything the skill left behind to play out before the fighters are reset and
        // the next skill starts.
        StepSeconds(1.5f);
        player->ChangeState(player->idleState.get());
        npc->physicHandler->set_enabled(true);
        player->physicHandler->set_enabled(true);
    }
    // Between them the authored skills use every class.
    for (const char* cls : {"PhaseSkillControl", "UltimateHitPunchControlSkill", "HitPunchControlSkill", "BullControlSkill",
                            "BullForwardSkill", "SpawnBulletSkill", "SpidermanControlSkill", "CutSceneUltimateSkill"})
        EXPECT_TRUE(classes.count(cls)) << cls;
}

}  // namespace

namespace {

// Builds each template straight from text, with no file involved. A refusal means a null result
// together with an error that contains the case's reason.
TEST_F(AuthoredScriptedSkillsTest, TemplatesThatDoNotFitAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"class":"BullControlSkill","fields":{"totalHit":0},"children":[{"name":"B","components":[{"type":"BoxCollider2D"}]}]})",
         "totalHit"},
        {R"({"class":"BullControlSkill","fields":{"moveSpeed":-1},"children":[{"name":"B","components":[{"type":"BoxCollider2D"}]}]})",
         "moveSpeed"},
        {R"({"class":"BullForwardSkill","fields":{}})", "hit collider"},
        {R"({"class":"PhaseSkillControl","fields":{"ActionList":[{"Actions":[{"ActionName":42}]}]}})", "ActionName"},
        {R"({"class":"CutSceneUltimateSkill","fields":{"offsetXWhenFinish":1}})", "playableDirector"},
        {R"({"class":"CutSceneUltimateSkill","fields":{"playableDirector":"D","transformP1":"D","containP2":"D","animatorControlP2":"A","timeline":"CutSceneUlti/Nowhere"},"children":[{"name":"D"},{"name":"A","components":[{"type":"Animator"}]}]})",
         "no timeline"},
        {R"({"class":"CutSceneUltimateSkill","fields":{"playableDirector":"D","transformP1":"D","containP2":"D","animatorControlP2":"A","listDameInfor":[{"timeSetHit":1},{"timeSetHit":0.5}]},"children":[{"name":"D"},{"name":"A","components":[{"type":"Animator"}]}]})",
         "time order"},
        {R"({"class":"SpawnBulletSkill","fields":{"bulletList":[{"timeCreate":1}]}})", "without a template"},
        {R"({"class":"HitPunchControlSkill","fields":{"animationHitData":[{"animeName":""}]}})", "without an animation"},
        {R"({"class":"PhaseSkillControl","fields":{"Phases":[]}})", "no field 'Phases'"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto j = engine::ParseJson(c.json);
        // The text itself has to be valid JSON, so that a null from Build can only mean the
        // template was refused.
        ASSERT_TRUE(j) << c.json;
        EXPECT_EQ(SkillTemplateLoader::Build(*j, "SkillUlti/Bad", error), nullptr) << c.json;
        // A substring match: the wording around the reason may change, but the offending field or
        // the cause has to stay in the message.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
    }
}

}  // namespace
