/*
 * Builds game objects with a skill component from JSON templates, and ties a fighter's moves to
 * them. The provider set up by Register parses a file and calls Build, which makes the objects,
 * components and children, then the skill with its fields, then validates the result. A field that
 * names another template loads it in turn, so builds nest and share one stack of paths, while
 * failures are kept by path for later messages. The fighter half opens each move's templates and
 * checks their hit records and pooled objects. Templates need Register to have run;
 * LoadFighterSkills calls it itself.
 */
#include "combat/SkillTemplateLoader.h"

#include "combat/BaseEffect.h"
#include "combat/FighterAssets.h"
#include "combat/FlyUltimateSkillNew.h"
#include "combat/GroundBombSkill.h"
#include "combat/LaserBullet.h"
#include "combat/MultihitSkill.h"
#include "combat/NormalBulletWithAnimation.h"
#include "combat/NormalBulletWithEndForce.h"
#include "combat/NormalBulletWithHitMissAction.h"
#include "combat/NormalSkillNew.h"
#include "combat/ParticleEffect.h"
#include "combat/ScriptedSkillClasses.h"
#include "combat/ThanosUltimateSkillNew.h"
#include "combat/UltimateLaserBulletNew.h"
#include "combat/UltimateSkillBulletWithAnim.h"
#include "data/CharacterInfo.h"
#include "data/ConfigFighter.h"
#include "data/CustomNormalSkillBoss.h"
#include "data/DataAssets.h"
#include "data/DataField.h"
#include "data/JsonExtras.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Debug.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <utility>

namespace {

using engine::GameObject;
using engine::Json;
using engine::ReadErrors;

// Exclusive limit on magnitude used by Finite: 99999 passes, 100000 does not.
constexpr float kAbsurd = 1e5f;

// What reading one template needs: its root, its path, the errors, and the paths being loaded
// (a template that reaches itself is a cycle).
struct Ctx {
    // Object that part names are looked up under. Build owns it; this is only a borrowed pointer
    // for the length of one build.
    GameObject* root = nullptr;
    std::string path;
    std::string error;
    // Keeps the first error only. Reading often goes on after a failure, so follow-on errors are
    // dropped and the message names the earliest cause.
    void Fail(const std::string& what) {
        if (error.empty()) error = what;
    }
};

// One stack for all nested builds: Build pushes its path and pops it, ReadTemplate searches it to
// find cycles. A function-local static exists from its first use, whatever the order of static
// initialisation elsewhere.
std::vector<std::string>& LoadStack() {
    static std::vector<std::string> stack;
    return stack;
}

// Path -> why its template did not build, for the problem lines of the moves that name it.
std::map<std::string, std::string>& BuildErrors() {
    static std::map<std::string, std::string> errors;
    return errors;
}

// " (<path> <why>)" when the template at `path` failed to build, else "".
std::string BuildReason(const std::string& path) {
    // The leading space lets callers append the result straight to a sentence, and the empty
    // string leaves that sentence unchanged.
    auto why = BuildErrors().find(path);
    return why != BuildErrors().end() ? " (" + path + " " + why->second + ")" : std::string();
}

// An empty name means the template's root itself, so a field can refer to a component on the root
// by giving \"\". A name that is not found gives null, which ReadPart reports.
GameObject* FindPart(GameObject* root, const std::string& name) {
    if (name.empty()) return root;
    return root->FindDeep(name);
}

// ---- field binders ---------------------------------------------------------------------------

template <typename T>
struct Field {
    // Both the JSON key and the name of the C++ member, because the SK_ macros stringize the
    // member.
    std::string name;
    // Writes one member of an object of type T from its JSON value. Problems go to the Ctx, not to
    // a return value.
    std::function<void(T&, const Json&, Ctx&)> read;
};

// Reads plain values through the codec of the member's type. The codec may report several errors,
// but only the first is passed on, with the field name as its prefix.
template <typename M>
void ReadValue(M& m, const Json& j, const std::string& name, Ctx& ctx) {
    ReadErrors errs;
    engine::JsonCodec<M>::Read(m, j, name, errs);
    if (!errs.empty()) ctx.Fail("field " + errs.First() + " has a wrong value");
}

// The steps are read as a list, then shared by every skill made from the template.
void ReadValue(AnimInfoList& steps, const Json& j, const std::string& name, Ctx& ctx) {
    // AnimInfoList is not read in place: the steps go into a separate vector that then replaces
    // the whole list. The inner ReadValue call picks the generic template, since a vector does not
    // match this overload, so there is no recursion into this function.
    std::vector<AnimInfo> read = steps.all();
    ReadValue(read, j, name, ctx);
    steps = AnimInfoList(std::move(read));
}

// A part of the template by child name, as a component of type X.
template <typename X>
void ReadPart(engine::Ref<X>& ref, const Json& j, const std::string& name, Ctx& ctx) {
    // Each failure returns before the ref is assigned, so it keeps its earlier value; the recorded
    // error makes Build discard the object anyway.
    if (!j.is_string()) return ctx.Fail("field " + name + " must be a child name");
    GameObject* go = FindPart(ctx.root, j.get<std::string>());
    X* x = nullptr;
    // A GameObject is not a component of itself, so for that type the found object is used
    // directly. For other types the component must sit on the named object, as GetComponent is
    // asked on that object alone.
    if constexpr (std::is_same_v<X, GameObject>) x = go;
    else if (go) x = go->GetComponent<X>();
    if (!x) return ctx.Fail("field " + name + ": no such part '" + j.get<std::string>() + "'");
    ref = x;
}

// Replaces the list instead of adding to it. A part that cannot be found still takes its slot as a
// null ref, which keeps positions equal to those in the JSON, and its error rejects the template.
template <typename X, typename Alloc>
void ReadParts(std::vector<engine::Ref<X>, Alloc>& refs, const Json& j, const std::string& name, Ctx& ctx) {
    if (!j.is_array()) return ctx.Fail("field " + name + " must be a list of child names");
    refs.clear();
    for (const auto& e : j) {
        engine::Ref<X> r;
        ReadPart(r, e, name, ctx);
        refs.push_back(r);
    }
}

// Another template by resource path.
template <typename X>
void ReadTemplate(engine::Ref<X>& ref, const Json& j, const std::string& name, Ctx& ctx) {
    if (!j.is_string()) return ctx.Fail("field " + name + " must be a resource path");
    const std::string p = j.get<std::string>();
    // An empty path is a valid way to say \"no template\": it clears the ref and records no error.
    // Validate decides later whether the class can do without it.
    if (p.empty()) return ref.reset();
    // Must come before Load, because loading an unfinished template would start building it again
    // and recurse without end. If A names B and B names A, the stack holds A and B while B's field
    // is read, so A is found and B fails.
    for (const auto& s : LoadStack())
        if (s == p) return ctx.Fail("field " + name + ": template cycle through '" + p + "'");
    X* x = engine::Resources::Load<X>(p);
    if (!x) return ctx.Fail("field " + name + ": no template '" + p + "'");
    ref = x;
}

// List form of ReadTemplate. Positions matter here: a step's indexBullet selects from this list,
// so entries are neither skipped nor reordered, and an empty path leaves a null slot that
// LiveCount later notices.
template <typename X, typename Alloc>
void ReadTemplates(std::vector<engine::Ref<X>, Alloc>& refs, const Json& j, const std::string& name, Ctx& ctx) {
    if (!j.is_array()) return ctx.Fail("field " + name + " must be a list of resource paths");
    refs.clear();
    for (const auto& e : j) {
        engine::Ref<X> r;
        ReadTemplate(r, e, name, ctx);
        refs.push_back(r);
    }
}

// The macros tie the JSON key to the member name through #m, so renaming a member also changes the
// key that templates must use. The lambdas capture nothing and get the object on each call.
#define SK_VALUE(T, m) Field<T>{#m, [](T& o, const Json& j, Ctx& c) { ReadValue(o.m, j, #m, c); }}
// For members that refer to something inside this template; the objects must already exist when
// the field is read.
#define SK_PART(T, m) Field<T>{#m, [](T& o, const Json& j, Ctx& c) { ReadPart(o.m, j, #m, c); }}
#define SK_PARTS(T, m) Field<T>{#m, [](T& o, const Json& j, Ctx& c) { ReadParts(o.m, j, #m, c); }}
// For members that refer to a different template file, which is loaded while this one is still
// being read.
#define SK_TEMPLATE(T, m) Field<T>{#m, [](T& o, const Json& j, Ctx& c) { ReadTemplate(o.m, j, #m, c); }}
#define SK_TEMPLATES(T, m) Field<T>{#m, [](T& o, const Json& j, Ctx& c) { ReadTemplates(o.m, j, #m, c); }}

template <typename T>
using Fields = std::vector<Field<T>>;

// Reads the members of `fields` named in `j`; names no table knows are errors.
template <typename T>
void Apply(T& obj, const Fields<T>& table, const Json& j, Ctx& ctx, std::set<std::string>& known) {
    // Goes by table order, not by JSON order. Each table name is noted as known even when the JSON
    // omits it; a missing key leaves the member at its default, and Build later compares the JSON
    // keys with the known set.
    for (const auto& f : table) {
        known.insert(f.name);
        auto it = j.find(f.name);
        if (it != j.end()) f.read(obj, *it, ctx);
    }
}

// ---- per-class tables ------------------------------------------------------------------------

template <typename T>
Fields<T> StepFields() {
    // Shared by the skills that play a list of animation steps. It is a template on the concrete
    // class so that the lambdas take the same type that Def creates.
    return {SK_VALUE(T, mListAnimInfo), SK_PART(T, boxCollider2D), SK_VALUE(T, distanceNearby)};
}

template <typename T>
Fields<T> BulletFields() {
    // Shared by the projectile classes. hitCollider may be left out, since Validate then looks for
    // a collider in the template.
    return {SK_VALUE(T, _hasBlock),      SK_VALUE(T, hitIndex),
            SK_VALUE(T, bulletType),     SK_VALUE(T, bulletHitType),
            SK_VALUE(T, moveSpeed),      SK_VALUE(T, isBulletReturn),
            SK_VALUE(T, offsetBulletReturn), SK_VALUE(T, animEnd),
            SK_PART(T, hitCollider),     SK_VALUE(T, multipLastHitIndex),
            SK_VALUE(T, durationCheckHit), SK_VALUE(T, delayTimeHits),
            SK_VALUE(T, maxHitNum),      SK_VALUE(T, normalizedTimeForceChangeStateIdle)};
}

template <typename T>
Fields<T> BeamFields() {
    // Beam members used by both the normal and the ultimate laser. Each joins them to its own
    // bullet table, so a key added here becomes valid for both.
    return {SK_VALUE(T, LaserType),      SK_PARTS(T, LaserParticle),   SK_VALUE(T, offsetLaserEnd),
            SK_VALUE(T, MaxSizeX),       SK_VALUE(T, leftSweptAngle),  SK_VALUE(T, rightSweptAngle),
            SK_VALUE(T, sweptDuration),  SK_VALUE(T, nameObjEffect),   SK_TEMPLATE(T, SweptEffect)};
}

template <typename T>
Fields<T> AnimListFields() {
    return {SK_PART(T, animator), SK_VALUE(T, Anims), SK_VALUE(T, Parents)};
}

template <typename T>
Fields<T> UltiBulletFields() {
    // Common table of the ultimate projectiles. Their collider member is collider2D, not
    // hitCollider, and it has its own fallback in Validate.
    return {SK_VALUE(T, _hasBlock),  SK_VALUE(T, distanceHide),      SK_PART(T, bulletObj),
            SK_PART(T, bulletEventObj), SK_PART(T, collider2D),      SK_VALUE(T, bulletHitType),
            SK_VALUE(T, hasModifileDirect), SK_VALUE(T, timeToHit),  SK_VALUE(T, durationToEndHit),
            SK_VALUE(T, isHideSkillLastHit)};
}

// Takes the first table by value so it can be extended and returned, while the second is copied
// from. Entries of `a` are read first, so if both held the same name the one from `b` would have
// the last word.
template <typename T>
Fields<T> Join(Fields<T> a, const Fields<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ClassDef {
    // Adds the skill component to the given object, fills it and returns it. The result is a plain
    // pointer to a component of that object, so it must not be used once the object is gone.
    std::function<BaseSkill*(GameObject&, const Json& fields, Ctx&, std::set<std::string>& known)> make;
};

template <typename T>
ClassDef Def(std::function<Fields<T>()> table) {
    // The lambda keeps the table function and calls it on each make, so Classes stores functions
    // and no finished field tables. The component is added first because the fields are written
    // straight into it.
    return ClassDef{[table](GameObject& go, const Json& fields, Ctx& ctx, std::set<std::string>& known) -> BaseSkill* {
        T* skill = go.AddComponent<T>();
        Apply(*skill, table(), fields, ctx, known);
        return skill;
    }};
}

const std::map<std::string, ClassDef, std::less<>>& Classes() {
    // The keys are the values accepted for \"class\" in a template. A new class needs an entry
    // here, and any limits on its values belong in Validate; without an entry, Build asks
    // ScriptedSkillClasses.
    static const std::map<std::string, ClassDef, std::less<>> classes{
        {"NormalSkillNew", Def<NormalSkillNew>([] {
             return Join(StepFields<NormalSkillNew>(),
                         {SK_VALUE(NormalSkillNew, _hasBlock), SK_TEMPLATES(NormalSkillNew, normalBullets)});
         })},
        {"UltimateSkillNew", Def<UltimateSkillNew>([] {
             return Join(StepFields<UltimateSkillNew>(), {SK_TEMPLATES(UltimateSkillNew, bullets)});
         })},
        {"FlyUltimateSkillNew", Def<FlyUltimateSkillNew>([] {
             return Join(StepFields<FlyUltimateSkillNew>(),
                         {SK_TEMPLATES(FlyUltimateSkillNew, bullets), SK_VALUE(FlyUltimateSkillNew, delayStartFly),
                          SK_VALUE(FlyUltimateSkillNew, totalTimeFly), SK_VALUE(FlyUltimateSkillNew, offsetFlyToEnemy)});
         })},
        {"ThanosUltimateSkillNew", Def<ThanosUltimateSkillNew>([] {
             using T = ThanosUltimateSkillNew;
             return Join(StepFields<T>(), {SK_TEMPLATES(T, bullets), SK_VALUE(T, enemyPullAnim),
                                           SK_VALUE(T, delayStartPulling), SK_VALUE(T, maxPullTime),
                                           SK_TEMPLATE(T, pullEffect), SK_VALUE(T, pullEffectParentName)});
         })},
        {"NormalBullet", Def<NormalBullet>([] { return BulletFields<NormalBullet>(); })},
        {"LaserBullet", Def<LaserBullet>([] { return Join(BulletFields<LaserBullet>(), BeamFields<LaserBullet>()); })},
        {"NormalBulletWithAnimation", Def<NormalBulletWithAnimation>([] {
             return Join(BulletFields<NormalBulletWithAnimation>(), AnimListFields<NormalBulletWithAnimation>());
         })},
        {"NormalBulletWithEndForce", Def<NormalBulletWithEndForce>([] {
             using T = NormalBulletWithEndForce;
             return Join(BulletFields<T>(), {SK_VALUE(T, forceVector), SK_VALUE(T, rotationValue), SK_PART(T, rigidBody),
                                             SK_PARTS(T, onHitEnableObjects), SK_PARTS(T, onHitDisableObjects)});
         })},
        {"NormalBulletWithHitMissAction", Def<NormalBulletWithHitMissAction>([] {
             using T = NormalBulletWithHitMissAction;
             return Join(BulletFields<T>(), {SK_VALUE(T, missDistance), SK_VALUE(T, DelayDestroy),
                                             SK_VALUE(T, hitActionList), SK_VALUE(T, missActionList)});
         })},
        {"GroundBombSkill", Def<GroundBombSkill>([] {
             return Fields<GroundBombSkill>{SK_VALUE(GroundBombSkill, moveSpeed),
                                            SK_TEMPLATE(GroundBombSkill, explosionTemplate),
                                            SK_VALUE(GroundBombSkill, RotateToTarget)};
         })},
        {"MultihitSkill", Def<MultihitSkill>([] {
             return Fields<MultihitSkill>{SK_VALUE(MultihitSkill, hitTime), SK_VALUE(MultihitSkill, AutoDestroyTime),
                                          SK_PART(MultihitSkill, hitCollider)};
         })},
        {"UltimateSkillBulletNew", Def<UltimateSkillBulletNew>([] { return UltiBulletFields<UltimateSkillBulletNew>(); })},
        {"UltimateSkillBulletWithAnim", Def<UltimateSkillBulletWithAnim>([] {
             using T = UltimateSkillBulletWithAnim;
             return Join(Join(UltiBulletFields<T>(), AnimListFields<T>()), {SK_VALUE(T, HideSkillEndState)});
         })},
        {"UltimateLaserBulletNew", Def<UltimateLaserBulletNew>([] {
             using T = UltimateLaserBulletNew;
             return Join(Join(UltiBulletFields<T>(), BeamFields<T>()), {SK_VALUE(T, isResetScale)});
         })},
    };
    return classes;
}

// ---- components and children ------------------------------------------------------------------

void ReadComponent(GameObject& go, const Json& c, Ctx& ctx) {
    // The && order matters: the key is tested for presence before its type is examined, since
    // indexing a missing key of a const JSON object is not allowed.
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) return ctx.Fail("a component without a type");
    const std::string type = c["type"].get<std::string>();
    // Reads one optional key into a member of any type; a missing key keeps the component's
    // default. The error name joins type and key, as in \"BoxCollider2D.size\".
    auto num = [&](const char* k, auto& m) {
        if (auto it = c.find(k); it != c.end()) ReadValue(m, *it, type + "." + k, ctx);
    };
    if (type == "BoxCollider2D") {
        auto* b = go.AddComponent<engine::BoxCollider2D>();
        num("offset", b->offset);
        num("size", b->size);
        // Enabled is set through a setter, so the value is read into a local first. The default of
        // true means a collider without the key is switched on.
        bool enabled = true;
        num("enabled", enabled);
        b->set_enabled(enabled);
    } else if (type == "CapsuleCollider2D") {
        auto* b = go.AddComponent<engine::CapsuleCollider2D>();
        num("offset", b->offset);
        num("size", b->size);
    } else if (type == "ParticleSystem") {
        auto* p = go.AddComponent<engine::ParticleSystem>();
        num("duration", p->duration);
        num("loop", p->loop);
        num("startLifetime", p->startLifetime);
        num("startSize", p->startSize);
    } else if (type == "Rigidbody2D") {
        auto* r = go.AddComponent<engine::Rigidbody2D>();
        num("mass", r->mass);
        num("gravityScale", r->gravityScale);
        // Not readable from JSON: each body in a template is made kinematic, whatever mass or
        // gravity scale it gives.
        r->isKinematic = true;
    } else if (type == "Animator") {
        auto* a = go.AddComponent<engine::Animator>();
        std::string controller;
        num("controller", controller);
        // An animator with no controller, or with an empty name, is accepted. Only a name that was
        // given and cannot be loaded is an error.
        if (!controller.empty()) {
            a->controller = engine::Resources::Load<engine::AnimatorController>(controller);
            if (!a->controller) ctx.Fail("no animator controller '" + controller + "'");
        }
    } else {
        ctx.Fail("unknown component type '" + type + "'");
    }
}

// Fills one object and then its children by recursion. Build calls it for the root with the
// template's top-level JSON, so the root takes the same keys as a child, apart from its name,
// which Build sets.
void ReadObject(GameObject& go, const Json& j, Ctx& ctx, int depth) {
    // The root has depth 0, so sixteen levels of children are accepted and an object on the
    // seventeenth fails. This bounds the recursion for any input.
    if (depth > 16) return ctx.Fail("children nested too deep");
    if (auto it = j.find("tag"); it != j.end()) ReadValue(go.tag, *it, "tag", ctx);
    // Catches both a missing tag and one given as an empty string.
    if (go.tag.empty()) go.tag = "Untagged";
    auto* t = go.transform();
    // Position and scale are local, so a child's values are relative to its parent.
    if (auto it = j.find("position"); it != j.end()) ReadValue(t->localPosition, *it, "position", ctx);
    if (auto it = j.find("scale"); it != j.end()) ReadValue(t->localScale, *it, "scale", ctx);
    if (auto it = j.find("active"); it != j.end()) {
        bool active = true;
        ReadValue(active, *it, "active", ctx);
        go.SetActive(active);
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) return ctx.Fail("components must be a list");
        for (const auto& c : *it) ReadComponent(go, c, ctx);
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) return ctx.Fail("children must be a list");
        for (const auto& c : *it) {
            if (!c.is_object()) return ctx.Fail("a child must be an object");
            // Used when the child has no name. Part fields find objects by name, so a child that a
            // field refers to needs its own.
            std::string name = "child";
            if (auto n = c.find("name"); n != c.end()) ReadValue(name, *n, "name", ctx);
            // The child is attached to its parent on creation, which makes it reachable from the
            // root when the skill's part fields are looked up afterwards.
            GameObject* child = GameObject::Create(name, &go);
            ReadObject(*child, c, ctx, depth + 1);
        }
    }
}

// ---- validation -------------------------------------------------------------------------------

bool Finite(float v) { return std::isfinite(v) && std::fabs(v) < kAbsurd; }

// Checks a skill's steps against the number of projectile templates it may index. Checks do not
// stop at a failure, but Ctx keeps only the first message. `ultimate` adds one demand, on fly
// steps.
void CheckSteps(const AnimInfoList& steps, size_t bulletCount, bool ultimate, Ctx& ctx) {
    if (steps.size() == 0) ctx.Fail("mListAnimInfo has no step");
    for (size_t i = 0; i < steps.size(); ++i) {
        const AnimInfo& s = steps[i];
        const std::string w = "mListAnimInfo[" + std::to_string(i) + "]";
        if (s.nameAnim.empty()) ctx.Fail(w + " plays no animation");
        // Written as !(x >= 0) instead of x < 0 because comparisons with NaN are false, so this
        // form rejects NaN too. The same pattern is used in the checks below.
        if (!(s.normalizedTimeForceEndAnim >= 0.f) || !Finite(s.normalizedTimeForceEndAnim))
            ctx.Fail(w + ".normalizedTimeForceEndAnim is negative or absurd");
        for (size_t e = 0; e < s.listEffectValue.size(); ++e)
            if (!(s.listEffectValue[e].duration >= 0.f) || !Finite(s.listEffectValue[e].duration))
                ctx.Fail(w + ".listEffectValue[" + std::to_string(e) + "].duration is negative or absurd");
        if (!Finite(s.moveSpeed) || !Finite(s.delayAfterFinishAnimation) || s.delayAfterFinishAnimation < 0.f)
            ctx.Fail(w + " has an absurd speed or wait");
        // End of the previous speed window. Windows must be sorted and may touch but not overlap:
        // 0..0.4 then 0.4..0.8 passes, while 0..0.4 then 0.3..0.8 fails because 0.3 is below 0.4.
        float at = 0.f;
        for (const auto& b : s.boostSpeedAnimInfo) {
            if (!(b.animSpeed > 0.f) || !Finite(b.animSpeed)) ctx.Fail(w + " has a speed window of speed 0 or less");
            if (b.beginNormalizedTime < at || b.endNormalizedTime < b.beginNormalizedTime || b.endNormalizedTime > 1.f)
                ctx.Fail(w + " has speed windows out of order or outside 0..1");
            at = b.endNormalizedTime;
        }
        // Combat_SpawnProjectile sets both flags, so such a step needs hit boxes and projectiles
        // alike.
        const bool boxes = s.combatType == CombatTypeSkill::Combat || s.combatType == CombatTypeSkill::Combat_SpawnProjectile;
        const bool shots = s.combatType == CombatTypeSkill::SpawnProjectile || s.combatType == CombatTypeSkill::Combat_SpawnProjectile;
        if (boxes && s.listCombatValue.empty()) ctx.Fail(w + " is a hit step without hit boxes");
        if (shots && s.listProjectitleValue.empty()) ctx.Fail(w + " is a projectile step without projectiles");
        // Applies to ultimates only, and one of the two lists is enough.
        if (s.combatType == CombatTypeSkill::FlyToEnemy && ultimate && s.listCombatValue.empty() &&
            s.listProjectitleValue.empty())
            ctx.Fail(w + " is a fly step without hit boxes or projectiles");
        // A window may begin and end at the same time, but both sides of the box must be above
        // zero.
        for (const auto& c : s.listCombatValue)
            if (!Finite(c.beginTime) || !Finite(c.endTime) || c.endTime < c.beginTime || !(c.sizeBox.x > 0.f) ||
                !(c.sizeBox.y > 0.f))
                ctx.Fail(w + " has a hit box with a bad window or no size");
        for (const auto& p : s.listProjectitleValue) {
            // Valid indexes run from 0 to bulletCount - 1: with two templates, 0 and 1 pass and 2
            // fails. The sign is tested first, as casting a negative number to size_t would give a
            // huge one.
            if (p.indexBullet < 0 || static_cast<size_t>(p.indexBullet) >= bulletCount)
                ctx.Fail(w + " spawns projectile " + std::to_string(p.indexBullet) + ", which the list lacks");
            if (p.moveSpeed < 0.f || !Finite(p.moveSpeed) || !Finite(p.duration) || !Finite(p.durationHide))
                ctx.Fail(w + " has a projectile with a negative or absurd speed or time");
            for (const auto& e : p.effectValues)
                if (!(e.duration >= 0.f) || !Finite(e.duration))
                    ctx.Fail(w + " has a projectile effect whose duration is negative or absurd");
        }
    }
}

template <typename T, typename Alloc>
size_t LiveCount(const std::vector<engine::Ref<T>, Alloc>& v) {
    // Gives the full size if each ref is set, else 0. One null among three gives 0, not 2, so
    // CheckSteps rejects every projectile index instead of letting one reach an empty slot.
    size_t n = 0;
    for (const auto& r : v) n += r ? 1u : 0u;
    return n == v.size() ? n : 0u;
}

// Sizes, radii and durations of the template's own parts.
void CheckParts(GameObject& root, Ctx& ctx) {
    // Zero is allowed here, unlike in the stricter checks on single classes. NaN, negative and
    // absurd values are bad.
    auto bad = [](float v) { return !(v >= 0.f) || !Finite(v); };
    for (auto* c : root.GetComponentsInChildren<engine::Collider2D>(true)) {
        const std::string who = "the collider on '" + c->name() + "'";
        // The size lives in the concrete collider types, so each is tried by cast; other kinds of
        // collider pass without a size check.
        if (auto* b = dynamic_cast<engine::BoxCollider2D*>(c); b && (bad(b->size.x) || bad(b->size.y)))
            ctx.Fail(who + " has a negative or absurd size");
        if (auto* k = dynamic_cast<engine::CapsuleCollider2D*>(c); k && (bad(k->size.x) || bad(k->size.y)))
            ctx.Fail(who + " has a negative or absurd size");
    }
    for (auto* p : root.GetComponentsInChildren<engine::ParticleSystem>(true))
        if (bad(p->duration) || bad(p->startLifetime))
            ctx.Fail("the particle system on '" + p->name() + "' has a negative or absurd duration");
    for (auto* e : root.GetComponentsInChildren<ParticleEffect>(true))
        if (bad(e->durationHideEffect)) ctx.Fail("durationHideEffect is negative or absurd");
}

// Checks the finished component and also fills in colliders the template left out, so it is more
// than a read-only test. The casts are separate ifs, not an else chain: an object gets the checks
// of each type it can be cast to, base classes included.
void Validate(BaseSkill* s, Ctx& ctx) {
    CheckParts(*s->gameObject(), ctx);
    if (auto* n = dynamic_cast<NormalSkillNew*>(s)) {
        // Both the step list and the projectile list must have been read by now, as the steps are
        // checked against the number of projectiles.
        CheckSteps(n->mListAnimInfo, LiveCount(n->normalBullets), false, ctx);
        if (!n->boxCollider2D) ctx.Fail("boxCollider2D names no box collider");
        if (!(n->distanceNearby >= 0.f)) ctx.Fail("distanceNearby is negative");
    }
    if (auto* u = dynamic_cast<UltimateSkillNew*>(s)) {
        CheckSteps(u->mListAnimInfo, LiveCount(u->bullets), true, ctx);
        if (!u->boxCollider2D) ctx.Fail("boxCollider2D names no box collider");
    }
    if (auto* f = dynamic_cast<FlyUltimateSkillNew*>(s))
        if (!(f->totalTimeFly > 0.f) || f->delayStartFly < 0.f || !Finite(f->offsetFlyToEnemy))
            ctx.Fail("totalTimeFly must be above 0 and delayStartFly not negative");
    if (auto* t = dynamic_cast<ThanosUltimateSkillNew*>(s))
        if (!(t->maxPullTime > 0.f) || t->delayStartPulling < 0.f) ctx.Fail("maxPullTime must be above 0");
    if (auto* b = dynamic_cast<NormalBullet*>(s)) {
        // Unnamed, the hit collider is the template's first one.
        if (!b->hitCollider) b->hitCollider = s->gameObject()->GetComponentInChildren<engine::Collider2D>(true);
        if (b->moveSpeed < 0.f || !Finite(b->moveSpeed)) ctx.Fail("moveSpeed is negative or absurd");
        // Only a projectile whose hit type is None may do without a collider, and this is judged
        // after the fallback above has been tried.
        if (!b->hitCollider && b->bulletHitType != BulletHitType::None) ctx.Fail("the projectile has no hit collider");
        // A multi-hit projectile needs at least one hit and a check interval above zero. A delay
        // of zero between hits is fine, a negative one is not.
        if (b->bulletHitType == BulletHitType::Multip_hit && (b->maxHitNum <= 0 || !(b->durationCheckHit > 0.f) ||
                                                               b->delayTimeHits < 0.f))
            ctx.Fail("a multi-hit projectile needs maxHitNum and durationCheckHit above 0");
    }
    if (auto* h = dynamic_cast<NormalBulletWithHitMissAction*>(s)) {
        if (!(h->DelayDestroy >= 0.f) || !Finite(h->DelayDestroy)) ctx.Fail("DelayDestroy is negative or absurd");
        if (!(h->missDistance >= 0.f) || !Finite(h->missDistance)) ctx.Fail("missDistance is negative or absurd");
    }
    if (auto* l = dynamic_cast<LaserBullet*>(s)) {
        // The cast also fails on a null collider, so this one test covers both a missing collider
        // and one of another shape.
        if (!dynamic_cast<engine::BoxCollider2D*>(l->hitCollider.get())) ctx.Fail("a laser's hit collider must be a box");
        // The sweep time only matters for the Swept type, so other lasers may leave it at any
        // value.
        if (l->LaserType == LaserBulletType::Swept && !(l->sweptDuration > 0.f)) ctx.Fail("sweptDuration must be above 0");
    }
    if (auto* l = dynamic_cast<UltimateLaserBulletNew*>(s))
        if (l->LaserType == LaserBulletType::Swept && !(l->sweptDuration > 0.f)) ctx.Fail("sweptDuration must be above 0");
    if (auto* u = dynamic_cast<UltimateSkillBulletNew*>(s)) {
        // The fallback looks on the root object alone, unlike the one for normal projectiles,
        // which also searches the children. The result must still be a box.
        if (!u->collider2D) u->collider2D = s->gameObject()->GetComponent<engine::Collider2D>();
        if (!dynamic_cast<engine::BoxCollider2D*>(u->collider2D.get())) ctx.Fail("collider2D must name a box collider");
        if (u->timeToHit < 0.f || u->durationToEndHit < 0.f || !(u->distanceHide > 0.f))
            ctx.Fail("timeToHit, durationToEndHit and distanceHide must not be negative");
    }
    if (auto* g = dynamic_cast<GroundBombSkill*>(s)) {
        if (!(g->moveSpeed > 0.f) || !Finite(g->moveSpeed)) ctx.Fail("moveSpeed must be above 0");
        if (!g->explosionTemplate) ctx.Fail("explosionTemplate is missing");
    }
    if (auto* m = dynamic_cast<MultihitSkill*>(s)) {
        if (!m->hitCollider) {
            // Searches the children and not the root's own components. The loop does not stop at
            // the first hit, so with several suitable children the last one supplies the collider.
            for (const auto& child : m->gameObject()->children())
                if (auto* c = child->GetComponentInChildren<engine::Collider2D>(true)) m->hitCollider = c;
            if (!m->hitCollider) ctx.Fail("a multi-hit area needs a child collider");
        }
        if (m->AutoDestroyTime < 0.f || !Finite(m->AutoDestroyTime)) ctx.Fail("AutoDestroyTime is negative");
        // Each time is checked by itself; nothing here demands that the list is sorted.
        for (const auto& h : m->hitTime)
            if (h.time < 0.f || !Finite(h.time)) ctx.Fail("a hit time is negative or absurd");
    }
}

}  // namespace

// Returns the finished object, owned by the caller, or null with `error` set. A failed template is
// destroyed whole, children included, when `root` goes out of scope, so a half-built one never
// leaves this function.
std::unique_ptr<GameObject> SkillTemplateLoader::Build(const Json& j, const std::string& path, std::string& error) {
    Ctx ctx;
    ctx.path = path;
    if (!j.is_object()) {
        error = "is not a JSON object";
        return nullptr;
    }
    // A missing class, or one that is not a string, leaves this empty and goes through the same
    // lookup as any other name.
    std::string cls;
    if (auto it = j.find("class"); it != j.end() && it->is_string()) cls = it->get<std::string>();
    const auto& classes = Classes();
    auto def = classes.find(cls);
    // The table in Classes comes first; scripted classes are asked only for names it lacks. From
    // here on, `scripted` being false means `def` is a real entry.
    const bool scripted = def == classes.end() && ScriptedSkillClasses::Knows(cls);
    if (def == classes.end() && !scripted) {
        error = "has an unknown skill class '" + cls + "'";
        return nullptr;
    }
    // Takes the last part of the path, so \"SkillNormal/a/b\" gives \"b\". Without a slash
    // find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole path. A \"name\"
    // in the JSON replaces it.
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
    auto root = GameObject::CreateDetached(name);
    ctx.root = root.get();
    // Pushed before any field is read, so that a nested template naming this path is seen as a
    // cycle. The early returns all lie above, and there is none between here and the pop, which
    // keeps the stack balanced.
    LoadStack().push_back(path);
    (void)TakeEnumWarnings();
    // Must run before the skill is made: part fields look up children and components by name, and
    // those exist only after this call.
    ReadObject(*root, j, ctx, 0);
    // Static, so the pointer below has something valid to refer to when the template has no
    // fields. All members then keep their defaults.
    static const Json kEmpty = Json::object();
    const Json* fields = &kEmpty;
    if (auto it = j.find("fields"); it != j.end()) {
        if (it->is_object()) fields = &*it;
        else ctx.Fail("fields must be an object");
    }
    std::set<std::string> known;
    BaseSkill* skill = nullptr;
    // No skill is added once reading the objects has failed. Scripted classes write to the same
    // error string and known set, so the checks below treat both kinds alike.
    if (ctx.error.empty() && scripted) skill = ScriptedSkillClasses::Make(cls, *root, *fields, ctx.error, known);
    else if (ctx.error.empty()) skill = def->second.make(*root, *fields, ctx, known);
    // An enum warning counts as a failure here, so a template with one is refused instead of
    // running with a fallback value.
    for (const auto& w : TakeEnumWarnings()) ctx.Fail("field " + w);
    // Rejects misspelt or foreign keys that would otherwise be ignored in silence. If the skill
    // was not made, `known` may be empty and each key looks unknown, but an error is already
    // recorded and Fail keeps that one.
    for (auto it = fields->begin(); it != fields->end(); ++it)
        if (!known.count(it.key())) ctx.Fail("has no field '" + it.key() + "' in class " + cls);
    // Runs only on a template read without errors, so it can rely on each field having its final
    // value.
    if (skill && ctx.error.empty()) Validate(skill, ctx);
    LoadStack().pop_back();
    if (!ctx.error.empty()) {
        error = ctx.error;
        return nullptr;
    }
    return root;
}

// True from the moment Build pushes the path until it pops it, which includes the time spent on
// templates nested inside.
bool SkillTemplateLoader::IsLoading(const std::string& path) {
    const auto& stack = LoadStack();
    return std::find(stack.begin(), stack.end(), path) != stack.end();
}

void SkillTemplateLoader::Register() {
    // Runs on every call, before the early return, unlike the provider's registration.
    ScriptedSkillClasses::InstallHooks();
    static bool registered = false;
    // A resources reset drops providers: register again when the sentinel recipe is gone.
    if (registered && engine::Resources::HasPrefab("SkillNormal/__loader__")) return;
    registered = true;
    // This recipe yields no object; it exists only so that HasPrefab can tell whether the
    // registrations are still in place. Its name must match the one tested above.
    engine::Resources::RegisterPrefab("SkillNormal/__loader__", [] { return std::unique_ptr<GameObject>(); });
    engine::Resources::RegisterPrefabProvider([](const std::string& path) -> std::unique_ptr<GameObject> {
        // rfind with position 0 compares only at the start of the string, so this is a prefix
        // test. Null tells the caller that this provider has nothing for the path.
        if (path.rfind(kNormalRoot, 0) != 0 && path.rfind(kUltiRoot, 0) != 0) return nullptr;
        std::ifstream in(engine::Resources::Root() / (path + ".json"), std::ios::binary);
        // A missing file is not logged and adds no entry to BuildErrors; the move that names it
        // reports a missing template without a reason.
        if (!in) return nullptr;
        std::ostringstream ss;
        ss << in.rdbuf();
        // The result is empty when the text does not parse, and `j` is tested before it is
        // dereferenced below.
        auto j = engine::ParseJson(ss.str(), 4u << 20, 64);
        std::string error;
        std::unique_ptr<GameObject> built = j ? Build(*j, path, error) : nullptr;
        if (!j) error = "is not JSON";
        if (!built) engine::Debug::LogError("Skill template " + path + ": " + error);
        // Kept in step with the outcome, so that BuildReason can explain a null template to the
        // move that asked for it.
        if (built) BuildErrors().erase(path);
        else BuildErrors()[path] = error;
        return built;
    });
}

// Adds to `needs` without clearing it, so one set can gather a skill and all templates below it;
// duplicates collapse. The recursion follows template refs and ends because ReadTemplate refuses
// cycles. Null is accepted, for projectile lists with empty slots.
void SkillTemplateLoader::CollectNeeds(const BaseSkill* tmpl, Needs& needs) {
    if (!tmpl) return;
    ScriptedSkillClasses::CollectNeeds(tmpl, needs.hitIndexes, needs.poolIds);
    auto steps = [&](const AnimInfoList& list) {
        for (const auto& s : list) {
            for (const auto& c : s.listCombatValue)
                if (!c.useCustomHit) needs.hitIndexes.insert(static_cast<int>(c.hitIndexName));
            for (const auto& p : s.listProjectitleValue) {
                // Custom hits drop both indexes, but the effects below are still needed, as their
                // ids name pooled objects.
                if (!p.useCustomHit) {
                    needs.hitIndexes.insert(static_cast<int>(p.hitIndexName));
                    needs.hitIndexes.insert(static_cast<int>(p.hitIndexNameAtLast));
                }
                for (const auto& e : p.effectValues) needs.poolIds.insert(e.id);
            }
            for (const auto& e : s.listEffectValue) needs.poolIds.insert(e.id);
        }
    };
    if (auto* n = dynamic_cast<const NormalSkillNew*>(tmpl)) {
        steps(n->mListAnimInfo);
        for (const auto& b : n->normalBullets) CollectNeeds(b.get(), needs);
    }
    if (auto* u = dynamic_cast<const UltimateSkillNew*>(tmpl)) {
        steps(u->mListAnimInfo);
        for (const auto& b : u->bullets) CollectNeeds(b.get(), needs);
    }
    if (auto* b = dynamic_cast<const NormalBullet*>(tmpl)) {
        needs.hitIndexes.insert(static_cast<int>(b->hitIndex));
        // The last-hit index is required only for multi-hit projectiles; demanding it of others
        // would disable moves over a value they do not use.
        if (b->bulletHitType == BulletHitType::Multip_hit) needs.hitIndexes.insert(static_cast<int>(b->multipLastHitIndex));
    }
    // The bomb has no hit index of its own here; its needs are those of the template it explodes
    // into.
    if (auto* g = dynamic_cast<const GroundBombSkill*>(tmpl)) CollectNeeds(g->explosionTemplate.get(), needs);
    if (auto* m = dynamic_cast<const MultihitSkill*>(tmpl))
        for (const auto& h : m->hitTime) needs.hitIndexes.insert(static_cast<int>(h.hitIndex));
}

namespace {

// The problems of one template for the fighter: missing hit records and pooled objects.
void CheckNeeds(const BaseSkill* tmpl, const CharacterInfo& info, const std::string& who, std::vector<std::string>& out) {
    SkillTemplateLoader::Needs needs;
    SkillTemplateLoader::CollectNeeds(tmpl, needs);
    // Reports each missing record on its own line instead of stopping at the first, so all gaps of
    // a template show up in one run.
    for (int k : needs.hitIndexes)
        if (!info.GetHitInfoData(static_cast<HitDataIndexName>(k)))
            out.push_back(who + ": uses hit index " + std::to_string(k) + ", which HitDataList lacks");
    for (int id : needs.poolIds) {
        bool pooled = false;
        // Linear search by id; an empty cacheData makes each needed object a problem.
        for (const auto& c : info.cacheData) pooled |= c.id == id;
        if (!pooled) out.push_back(who + ": spawns pooled object " + std::to_string(id) + ", which cacheData lacks");
    }
}

}  // namespace

namespace {

// Opens the template of one projectile record: the named template, else the one under
// "SkillNormal/" its path names. Null with a problem line when it does not load or needs a hit
// record or pooled object the fighter lacks.
BaseSkill* OpenProjectile(const ProjectileData& p, const CharacterInfo& info, const std::string& who,
                          std::vector<std::string>& problems) {
    const std::string path = p.template_.IsSet() ? p.template_.name : SkillTemplateLoader::kNormalRoot + p.templatePath;
    // With neither a named template nor a path nothing is loaded, and the problem line then shows
    // just the root folder.
    BaseSkill* t = p.template_.IsSet() || !p.templatePath.empty() ? engine::Resources::Load<BaseSkill>(path) : nullptr;
    if (!t) {
        problems.push_back(who + ": no skill template '" + path + "'" + BuildReason(path));
        return nullptr;
    }
    // The list is shared by all moves, so only its growth during this call says whether this
    // template has problems. A template that loads but lacks something gives null as well.
    const size_t before = problems.size();
    CheckNeeds(t, info, who, problems);
    return problems.size() == before ? t : nullptr;
}

// Fills the loaded templates of a move's path-named projectiles: all of them or none.
void LoadMove(std::vector<ProjectileData>& projectiles, const CharacterInfo& info, const std::string& who,
              std::vector<std::string>& problems) {
    std::vector<BaseSkill*> shots;
    bool ok = true;
    for (size_t i = 0; i < projectiles.size(); ++i) {
        BaseSkill* t = OpenProjectile(projectiles[i], info, who + ".projectiles[" + std::to_string(i) + "]", problems);
        // The loop goes on after a failure so that each bad projectile is reported. The null is
        // still pushed, which keeps `shots` aligned with `projectiles`.
        ok &= t != nullptr;
        shots.push_back(t);
    }
    for (size_t i = 0; i < projectiles.size(); ++i) {
        auto& p = projectiles[i];
        // Projectiles with a named template were checked above and count towards `ok`, but nothing
        // is stored for them.
        if (p.template_.IsSet()) continue;
        // When `ok` holds, no entry of `shots` is null. If one of three projectiles fails, the
        // path-named refs of all three are cleared, so a move never fires part of its shots.
        if (ok) p.tempTemplate = shots[i]->gameObject();
        else p.tempTemplate.reset();
    }
}

}  // namespace

// Writes the loaded templates into `info` and `extraMoves` and returns the problem lines, empty if
// there are none. A bad move does not stop the others from loading. `extraMoves` may be null.
std::vector<std::string> SkillTemplateLoader::LoadFighterSkills(CharacterInfo& info, const std::string& asset,
                                                                const std::string& ultimatePath,
                                                                CustomNormalSkillBoss* extraMoves) {
    Register();
    std::vector<std::string> problems;
    const std::string I = "CharacterInfo/" + asset;
    // Each move: every projectile or none.
    for (size_t c = 0; c < info.comboAtkAnims.size(); ++c)
        for (size_t k = 0; k < info.comboAtkAnims[c].animationHitDatas.size(); ++k) {
            // A reference, because LoadMove stores the templates in the character's own records.
            auto& events = info.comboAtkAnims[c].animationHitDatas[k].hitEvent;
            for (size_t e = 0; e < events.size(); ++e)
                LoadMove(events[e].comboFire.projectiles, info,
                         I + ".comboAtkAnims[" + std::to_string(c) + "].animationHitDatas[" + std::to_string(k) +
                             "].hitEvent[" + std::to_string(e) + "].comboFire",
                         problems);
        }
    LoadMove(info.normalMoveData.projectiles, info, I + ".normalMoveData", problems);
    if (extraMoves)
        for (size_t k = 0; k < extraMoves->listNormalSkillAdded.size(); ++k)
            LoadMove(extraMoves->listNormalSkillAdded[k].projectiles, info,
                     std::string(kBossMovesRoot) + asset + ".listNormalSkillAdded[" + std::to_string(k) + "]", problems);
    // The ultimate.
    info.ultiMoveData.reset();
    // A path passed by the caller takes the place of the character's own. If both are empty the
    // fighter has no ultimate, which is not a problem and adds no line.
    const std::string& ultiPath = ultimatePath.empty() ? info.ultiMoveDataPath : ultimatePath;
    if (!ultiPath.empty()) {
        const std::string who =
            I + (ultimatePath.empty() ? ".ultiMoveDataPath" : ".ultimateMoveWithBossDatas '" + ultimatePath + "'");
        // Only problems added after this point decide about the ultimate; those of earlier moves
        // must not disable it.
        const size_t mark = problems.size();
        BaseSkill* u = engine::Resources::Load<BaseSkill>(kUltiRoot + ultiPath);
        if (!u) problems.push_back(who + ": no skill template '" + kUltiRoot + ultiPath + "'" + BuildReason(kUltiRoot + ultiPath));
        else CheckNeeds(u, info, who, problems);
        // Set only when the template loaded and all it needs is present; otherwise the ref stays
        // empty from the reset above.
        if (u && problems.size() == mark) info.ultiMoveData = u->gameObject();
    }
    for (const auto& line : problems) engine::Debug::LogError(line + " (the move is disabled)");
    return problems;
}

// Clears refs without unloading any template itself. It accepts the same null `extraMoves` as
// LoadFighterSkills.
void SkillTemplateLoader::UnloadFighterSkills(CharacterInfo& info, CustomNormalSkillBoss* extraMoves) {
    for (auto& p : info.normalMoveData.projectiles) p.tempTemplate.reset();
    if (extraMoves)
        for (auto& move : extraMoves->listNormalSkillAdded)
            for (auto& p : move.projectiles) p.tempTemplate.reset();
    info.ultiMoveData.reset();
}

CustomNormalSkillBoss* SkillTemplateLoader::ExtraMovesOf(const ConfigFighterRecord& fighter) {
    // Only bosses have extra moves. Null here is an ordinary answer that both the load and the
    // unload function accept.
    if (!fighter.isBoss) return nullptr;
    const std::string path = kBossMovesRoot + fighter.level_data;
    // The path is put together from config data, so it is checked before it reaches the loader; a
    // refused path counts as no extra moves.
    if (!engine::Resources::IsSafePath(path)) return nullptr;
    return DataAssets::Load<CustomNormalSkillBoss>(path, false);
}

// Runs the normal loading for each character in the fighter table and collects the problem lines,
// then puts the refs back. If the table does not load, the result is empty.
std::vector<std::string> SkillTemplateLoader::CheckAllFighters() {
    // The effect templates and model loaders the skills name.
    FighterAssets::Register();
    std::vector<std::string> all;
    const auto* table = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
    if (!table) return all;
    std::set<std::string> seen;
    for (const auto& f : table->records) {
        const auto names = f.GetLevelData();
        // Several records can share a character, so each first level name is checked once; insert
        // returns false in `second` for a name already seen.
        if (names.empty() || !seen.insert(names.front()).second) continue;
        auto* info = DataAssets::Load<CharacterInfo>("CharacterInfo/" + names.front());
        if (!info) continue;
        // Loading fills the per-battle fields; a check leaves them as they were.
        CustomNormalSkillBoss* extra = ExtraMovesOf(f);
        // Pointers into the vectors held by `info` and `extra`. They stay valid because loading
        // changes the records but neither adds nor removes any.
        std::vector<ProjectileData*> records;
        for (auto& chain : info->comboAtkAnims)
            for (auto& step : chain.animationHitDatas)
                for (auto& ev : step.hitEvent)
                    for (auto& p : ev.comboFire.projectiles) records.push_back(&p);
        for (auto& p : info->normalMoveData.projectiles) records.push_back(&p);
        if (extra)
            for (auto& move : extra->listNormalSkillAdded)
                for (auto& p : move.projectiles) records.push_back(&p);
        // Runs parallel to `records`: kept[i] is what records[i] held before the check.
        std::vector<engine::Ref<engine::Object>> kept;
        for (ProjectileData* p : records) kept.push_back(p->tempTemplate);
        engine::Ref<engine::Object> ulti = info->ultiMoveData;
        // The empty ultimate path selects the character's own ultiMoveDataPath, so ultimates given
        // only by a boss setup are not covered by this check.
        for (auto& line : LoadFighterSkills(*info, names.front(), {}, extra)) all.push_back(line);
        // Restored after loading, as LoadFighterSkills has set or cleared these refs; without
        // this, a check during a battle would change the moves in use.
        for (size_t i = 0; i < kept.size(); ++i) records[i]->tempTemplate = kept[i];
        info->ultiMoveData = ulti;
    }
    return all;
}
