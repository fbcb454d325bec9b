/*
 * Turns the authored JSON fields of a skill template into a skill component on a root object. Make
 * looks the class name up in a map of makers; a maker adds its component, then reads fields
 * through a Reader that shares the root, the JSON, the error text and the set of field names.
 * Checks that span several fields run after those fields are read, and the first failure makes
 * Make return nullptr. CollectNeeds later walks a finished template for the hit indexes and pool
 * ids its owner must supply. InstallHooks is separate: it connects the ultimate state, the battle
 * manager and the skill hooks to the cut-scene classes.
 */
#include "combat/ScriptedSkillClasses.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "combat/BullForwardSkill.h"
#include "combat/CharacterUltimateSkillState.h"
#include "combat/SkillHooks.h"
#include "combat/SkillTemplateLoader.h"
#include "combat/CutSceneUltimateSkill.h"
#include "combat/HitPunchControlSkill.h"
#include "combat/SkillActionValues.h"
#include "combat/SpidermanControlSkill.h"
#include "combat/UltimateHitPunchControlSkill.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

#include <cmath>
#include <functional>
#include <map>

namespace {

using engine::GameObject;
using engine::Json;

// Holds references to Make's arguments, so a Reader must not outlive that call. Reading may go on
// after a failure: the members simply keep what they have.
struct Reader {
    GameObject& root;
    const Json& fields;
    std::string& error;
    std::set<std::string>& known;

    void Fail(const std::string& what) {
        // The first failure is kept, so a later check that fails as a consequence cannot hide the
        // cause.
        if (error.empty()) error = what;
    }
    template <typename M>
    void Value(const char* name, M& m) {
        // Recorded before the lookup, so a field this class understands counts as known even when
        // the template leaves it out.
        known.insert(name);
        auto it = fields.find(name);
        // An absent field is no error; the member keeps its default. Fields that are required are
        // checked by the class's own reader afterwards.
        if (it == fields.end()) return;
        engine::ReadErrors errs;
        engine::JsonCodec<M>::Read(m, *it, name, errs);
        if (!errs.empty()) Fail("field " + errs.First() + " has a wrong value");
    }
    template <typename X>
    void Part(const char* name, engine::Ref<X>& ref) {
        known.insert(name);
        auto it = fields.find(name);
        if (it == fields.end()) return;
        if (!it->is_string()) return Fail(std::string("field ") + name + " must be a child name");
        const std::string child = it->get<std::string>();
        // An empty name means the root itself. A name that is not found leaves go null, which ends
        // in the "no such part" failure below.
        GameObject* go = child.empty() ? &root : root.FindDeep(child);
        X* x = nullptr;
        // A Transform is taken from the object's accessor, while other parts are looked up as
        // components.
        if constexpr (std::is_same_v<X, engine::Transform>) x = go ? go->transform() : nullptr;
        else x = go ? go->GetComponent<X>() : nullptr;
        if (!x) return Fail(std::string("field ") + name + ": no such part '" + child + "'");
        ref = x;
    }
};

// An action of a kind this build does not know is dropped with a warning; the rest of the script
// still runs.
Json WithoutUnknownActions(const Json& list, const std::string& where) {
    // JSON of another shape passes through untouched, so the codec that reads it next is what
    // reports it.
    if (!list.is_object() || !list.contains("Actions") || !list["Actions"].is_array()) return list;
    Json out = list;
    Json kept = Json::array();
    for (const Json& a : list["Actions"]) {
        const Json* kind = a.is_object() && a.contains("ActionName") ? &a["ActionName"] : nullptr;
        // An action without an ActionName is kept for the codec to judge. One whose ActionName is
        // not an integer, or is an integer outside ACTION, is dropped; kind is therefore not null
        // where the warning prints it.
        const bool known = !kind || (kind->is_number_integer() && engine::EnumTraits<ACTION>::IsValid(kind->get<long long>()));
        if (known) kept.push_back(a);
        else engine::Debug::LogWarning("Skill template: " + where + " has an unknown action " + kind->dump() + "; it is left out");
    }
    out["Actions"] = std::move(kept);
    return out;
}

// Filters unknown actions before decoding, since one of them would otherwise reach the codec with
// the rest of the list. The specializations must stay above Phase: C++ requires them declared
// before the first use that would instantiate the general template.
template <>
void Reader::Value<SkillActionList>(const char* name, SkillActionList& m) {
    known.insert(name);
    auto it = fields.find(name);
    if (it == fields.end()) return;
    engine::ReadErrors errs;
    engine::JsonCodec<SkillActionList>::Read(m, WithoutUnknownActions(*it, name), name, errs);
    if (!errs.empty()) Fail("field " + errs.First() + " has a wrong value");
}

template <>
void Reader::Value<std::vector<SkillActionList>>(const char* name, std::vector<SkillActionList>& m) {
    known.insert(name);
    auto it = fields.find(name);
    if (it == fields.end()) return;
    // Works on a copy because the template's fields are const; each list is filtered by itself, so
    // a dropped action does not shift the lists that phases are indexed by.
    Json lists = *it;
    if (lists.is_array())
        for (auto& l : lists) l = WithoutUnknownActions(l, name);
    engine::ReadErrors errs;
    engine::JsonCodec<std::vector<SkillActionList>>::Read(m, lists, name, errs);
    if (!errs.empty()) Fail("field " + errs.First() + " has a wrong value");
}

// Also bounds the size: 99999 passes, 100000 does not, and neither do NaN or infinity.
bool Finite(float v) { return std::isfinite(v) && std::fabs(v) < 1e5f; }

void Phase(Reader& r, PhaseSkillControl& s) {
    r.Value("GlobalAction", s.GlobalAction);
    r.Value("ActionList", s.ActionList);
}

void Punch(Reader& r, std::vector<AnimationHitData>& assets) {
    r.Value("animationHitData", assets);
    // The check runs on whatever the member holds, so an absent or empty list passes.
    for (const auto& a : assets)
        if (a.animeName.empty()) r.Fail("animationHitData has an asset without an animation");
}

void Bull(Reader& r, BullControlSkill& s) {
    r.Value("_hasBlock", s._hasBlock);
    r.Value("animList", s.animList);
    r.Value("fxList", s.fxList);
    r.Part("hitCollider", s.hitCollider);
    r.Value("checkHitTime", s.checkHitTime);
    r.Value("moveSpeed", s.moveSpeed);
    r.Value("totalHit", s.totalHit);
    r.Value("hitDelayTime", s.hitDelayTime);
    r.Value("smallHitIndex", s.smallHitIndex);
    r.Value("bigHitIndex", s.bigHitIndex);
    // Covers templates that name no collider by taking one found under the root. It does not
    // rescue a wrong name: Part has already recorded that failure.
    if (!s.hitCollider) s.hitCollider = r.root.GetComponentInChildren<engine::Collider2D>(true);
    if (!s.hitCollider) r.Fail("a charge needs a hit collider");
    // Written as !(x >= 0) rather than x < 0 so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(s.moveSpeed >= 0.f) || !Finite(s.moveSpeed) || !(s.hitDelayTime >= 0.f) || !Finite(s.checkHitTime))
        r.Fail("moveSpeed, hitDelayTime and checkHitTime must be finite and not negative");
    // The count is stored as a float, so wholeness is tested by hand: 3 passes, 2.5 differs from
    // its floor 2, and 0.5 is below 1.
    if (!(s.totalHit >= 1.f) || std::floor(s.totalHit) != s.totalHit) r.Fail("totalHit must be a whole number from 1");
}

void Spawn(Reader& r, SpawnBulletSkill& s) {
    r.Value("animList", s.animList);
    r.Value("bulletList", s.bulletList);
    // The projectiles' templates load with this one, so a list that reaches back to a template
    // being loaded is refused here rather than spawning without end in a battle.
    for (auto& b : s.bulletList) {
        if (!b.template_.IsSet() && b.templatePath.empty()) return r.Fail("bulletList has a projectile without a template");
        // A template reference already set wins over the path, and its name serves as the resource
        // path; a bare path is taken relative to the loader's normal root.
        const std::string path = b.template_.IsSet() ? b.template_.name : SkillTemplateLoader::kNormalRoot + b.templatePath;
        // Must come before the Load below. If A fires B and B fires A, loading A loads B, whose
        // own list finds A still loading and fails here instead of recursing.
        if (SkillTemplateLoader::IsLoading(path)) return r.Fail("field bulletList: template cycle through '" + path + "'");
        BaseSkill* t = engine::Resources::Load<BaseSkill>(path);
        if (!t) return r.Fail("field bulletList: no template '" + path + "'");
        // Stored just for entries given by path; an entry with its own template reference is left
        // as authored.
        if (!b.template_.IsSet()) b.tempTemplate = t->gameObject();
    }
}

void CutScene(Reader& r, CutSceneUltimateSkill& s) {
    // The timeline player sits on the named child; templates name the child only.
    if (auto it = r.fields.find("playableDirector"); it != r.fields.end() && it->is_string())
        if (GameObject* go = it->get<std::string>().empty() ? &r.root : r.root.FindDeep(it->get<std::string>()))
            if (!go->GetComponent<engine::PlayableDirector>()) go->AddComponent<engine::PlayableDirector>();
    // The player had to be added above first, because Part fails on a child that lacks the
    // component. A child that does not exist is skipped there and reported here.
    r.Part("playableDirector", s.playableDirector);
    r.Part("containP2", s.containP2);
    r.Part("tranformDefaultP2", s.tranformDefaultP2);
    r.Part("animatorControlP2", s.animatorControlP2);
    r.Part("transformP1", s.transformP1);
    r.Part("audioSources", s.audioSources);
    r.Value("offsetXWhenFinish", s.offsetXWhenFinish);
    r.Value("hasSetP2", s.hasSetP2);
    r.Value("listDameInfor", s.listDameInfor);
    r.Value("hasCustomScaleEnemy", s.hasCustomScaleEnemy);
    r.Value("customScaleCharacterBig", s.customScaleCharacterBig);
    r.Value("customScaleCharacterSmall", s.customScaleCharacterSmall);
    r.Value("useSeperateCamera", s.useSeperateCamera);
    std::string timeline;
    r.Value("timeline", timeline);
    // Returns at once, unlike the checks that follow, because the timeline is assigned through
    // this pointer.
    if (!s.playableDirector) return r.Fail("a cut-scene needs its playableDirector");
    if (!s.transformP1) r.Fail("a cut-scene needs transformP1");
    if (s.hasSetP2 && !s.containP2) r.Fail("a cut-scene that copies the opponent needs containP2");
    if (!s.animatorControlP2) r.Fail("a cut-scene needs animatorControlP2");
    if (!timeline.empty()) {
        // Without a timeline field the player keeps the asset it already has; a named timeline
        // that does not load is a failure.
        s.playableDirector->playableAsset = engine::TimelineAsset::Load(timeline);
        if (!s.playableDirector->playableAsset) r.Fail("no timeline '" + timeline + "'");
    }
    // The lowest time the next hit may have. Times 0.2, 0.2, 0.9 pass, as equal times are allowed;
    // 0.9 followed by 0.2 fails, and so does a negative first time.
    float at = 0.f;
    for (const auto& d : s.listDameInfor) {
        if (!(d.timeSetHit >= at) || !Finite(d.timeSetHit)) r.Fail("listDameInfor must be in time order from 0");
        at = d.timeSetHit;
    }
}

using Maker = std::function<BaseSkill*(Reader&)>;

// Adapts a reader for one concrete class to the common Maker signature, so the map can hold them
// all.
template <typename T>
Maker Def(std::function<void(Reader&, T&)> read) {
    return [read](Reader& r) -> BaseSkill* {
        // The component is on the root before its fields are read, and a failed read does not
        // remove it.
        T* s = r.root.AddComponent<T>();
        read(r, *s);
        return s;
    };
}

const std::map<std::string, Maker>& Classes() {
    // Built on the first call and shared afterwards. A new class needs an entry here to be known
    // and made, and a branch in CollectNeeds if it refers to hit data or pooled objects.
    static const std::map<std::string, Maker> classes{
        {"PhaseSkillControl", Def<PhaseSkillControl>([](Reader& r, PhaseSkillControl& s) { Phase(r, s); })},
        {"UltimateHitPunchControlSkill", Def<UltimateHitPunchControlSkill>([](Reader& r, UltimateHitPunchControlSkill& s) {
             // The skill is also a PhaseSkillControl, so the base fields are read by the same
             // helper and its own are added after.
             Phase(r, s);
             Punch(r, s.animationHitData);
         })},
        {"HitPunchControlSkill", Def<HitPunchControlSkill>([](Reader& r, HitPunchControlSkill& s) {
             r.Value("_hasBlock", s._hasBlock);
             r.Value("normalizedTimeForceChangeStateIdle", s.normalizedTimeForceChangeStateIdle);
             Punch(r, s.animationHitData);
         })},
        {"BullControlSkill", Def<BullControlSkill>([](Reader& r, BullControlSkill& s) { Bull(r, s); })},
        {"BullForwardSkill", Def<BullForwardSkill>([](Reader& r, BullForwardSkill& s) {
             // Reads the shared charge fields and runs their checks first; the two action lists
             // are extra to this class.
             Bull(r, s);
             r.Value("hitActionList", s.hitActionList);
             r.Value("missActionList", s.missActionList);
         })},
        {"SpawnBulletSkill", Def<SpawnBulletSkill>([](Reader& r, SpawnBulletSkill& s) { Spawn(r, s); })},
        {"SpidermanControlSkill", Def<SpidermanControlSkill>([](Reader& r, SpidermanControlSkill& s) { Spawn(r, s); })},
        {"CutSceneUltimateSkill", Def<CutSceneUltimateSkill>([](Reader& r, CutSceneUltimateSkill& s) { CutScene(r, s); })},
    };
    return classes;
}

// Adds to the sets without clearing them, so calls for several lists accumulate.
void ActionNeeds(const SkillActionList& list, std::set<int>& hits, std::set<int>& pools) {
    for (const BaseSkillAction& a : list.Actions)
        for (const SSData& d : a.actionData) {
            if (d.Param == PARAM::hit_index) {
                HitDataIndexName index = HitDataIndexName::NONE;
                // Names and numbers both end as the enum's number, so the two spellings of one
                // index give one entry. Text that cannot be read adds nothing.
                if (SkillActionValues::ReadHitIndex(d.value, index)) hits.insert(static_cast<int>(index));
            }
            // spawn_global draws from the battle-wide list, which no fighter asset holds.
            const bool ownPool = a.ActionName == ACTION::spawn_self || a.ActionName == ACTION::spawn_opp;
            int id = 0;
            // An obj_id counts only for the two spawn kinds that draw on a fighter's own pool; on
            // another action it adds no need.
            if (d.Param == PARAM::obj_id && ownPool && SkillActionValues::ReadInt(d.value, id)) pools.insert(id);
        }
}

void PunchNeeds(const std::vector<AnimationHitData>& assets, std::set<int>& hits) {
    for (const auto& a : assets)
        for (const auto& e : a.hitEvent)
            if (e.combatType == CombatType::Combat) hits.insert(static_cast<int>(e.hitIndex));
}

}  // namespace

void ScriptedSkillClasses::InstallHooks() {
    // These two hooks are overwritten on every call, while the ones further down keep a function
    // that is already set.
    CharacterUltimateSkillState::isCutSceneSkill = [](const BaseSkill* s) {
        return dynamic_cast<const CutSceneUltimateSkill*>(s) != nullptr;
    };
    CharacterUltimateSkillState::forcesHideSkill = [](BaseSkill* s) {
        if (auto* c = dynamic_cast<CutSceneUltimateSkill*>(s)) c->ForcesHideSkill();
    };
    if (!BattleManager::HideUltimateCutScene)
        BattleManager::HideUltimateCutScene = [](BaseCharacter& f) {
            // Does nothing when the fighter's ultimate state is absent or of another type.
            if (auto* u = dynamic_cast<CharacterUltimateSkillState*>(f.ultimateSkillState.get())) u->HideUltimateSkillCutScene();
        };
    if (!SkillHooks::ultimateSkillId)
        SkillHooks::ultimateSkillId = [](const BaseCharacter& f) {
            auto* u = dynamic_cast<const CharacterUltimateSkillState*>(f.ultimateSkillState.get());
            // 0 stands for no activation when the fighter has no such state.
            return u ? u->skillId : 0;
        };
    if (!SkillHooks::playerInCutSceneUltimate)
        SkillHooks::playerInCutSceneUltimate = [] {
            const BattleManager* bm = BattleManager::I();
            const BaseCharacter* p = bm ? bm->PlayerCharacter() : nullptr;
            auto* u = p ? dynamic_cast<const CharacterUltimateSkillState*>(p->ultimateSkillState.get()) : nullptr;
            // The state object exists outside an ultimate too, so its flag counts only while the
            // fighter is actually in that state.
            return u && p->stateID() == StateID::UltimateSkillStateID && u->isCutScene;
        };
}

bool ScriptedSkillClasses::Knows(const std::string& cls) { return Classes().count(cls) > 0; }

BaseSkill* ScriptedSkillClasses::Make(const std::string& cls, GameObject& root, const Json& fields, std::string& error,
                                      std::set<std::string>& known) {
    auto it = Classes().find(cls);
    // An unknown class returns nullptr with error untouched; Knows tells this apart from fields
    // that do not fit.
    if (it == Classes().end()) return nullptr;
    Reader r{root, fields, error, known};
    BaseSkill* s = it->second(r);
    // The error must be empty on entry: text already in it would survive Fail and turn a good
    // skill into nullptr.
    return error.empty() ? s : nullptr;
}

void ScriptedSkillClasses::CollectNeeds(const BaseSkill* tmpl, std::set<int>& hits, std::set<int>& pools) {
    // The tests are independent ifs, not a chain, because a skill can match several: an
    // UltimateHitPunchControlSkill gives its phase lists here and its punch events below. A null
    // template matches none.
    if (auto* p = dynamic_cast<const PhaseSkillControl*>(tmpl)) {
        ActionNeeds(p->GlobalAction, hits, pools);
        for (const auto& l : p->ActionList) ActionNeeds(l, hits, pools);
    }
    if (auto* u = dynamic_cast<const UltimateHitPunchControlSkill*>(tmpl)) PunchNeeds(u->animationHitData, hits);
    if (auto* h = dynamic_cast<const HitPunchControlSkill*>(tmpl)) PunchNeeds(h->animationHitData, hits);
    // A BullForwardSkill passes here as well, so its small and big hits are collected along with
    // its two action lists.
    if (auto* b = dynamic_cast<const BullControlSkill*>(tmpl)) {
        hits.insert(static_cast<int>(b->smallHitIndex));
        hits.insert(static_cast<int>(b->bigHitIndex));
    }
    if (auto* f = dynamic_cast<const BullForwardSkill*>(tmpl)) {
        ActionNeeds(f->hitActionList, hits, pools);
        ActionNeeds(f->missActionList, hits, pools);
    }
    if (auto* c = dynamic_cast<const CutSceneUltimateSkill*>(tmpl))
        for (const auto& d : c->listDameInfor) hits.insert(static_cast<int>(d.typeHit));
}
