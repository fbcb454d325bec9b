#pragma once
// The calls a skill makes into the fighter's hit path, the ultimate state, the battle and the
// scripted actions, each replaceable (tests, the scripted-actions code). Unset, a hit goes to the
// victim's OnGetHit or OnGetCustomHit, the activation id and the cut-scene flag come from the
// ultimate state, the battle area is the battle manager's camera bounds during a battle (outside
// one, the stage's bounds from below its floor to high above it), and action lists do nothing.
#include "data/HitData.h"
#include "data/SoundIndex.h"
#include "engine/math/Math.h"

#include <functional>
#include <string>

class BaseCharacter;
class BaseSkill;

class SkillHooks {
public:
    struct Hit {
        BaseCharacter* attacker = nullptr;
        BaseCharacter* victim = nullptr;
        engine::Vector3 point{0.f};
        engine::Vector3 direction{0.f};
        const HitData* hitData = nullptr;
        bool blockable = true;
        // A custom hit: the victim's reaction animation, its loop flag and length, and the sound.
        bool custom = false;
        std::string nameAnimOpponent;
        bool isAnimLoop = false;
        float animLength = 0.f;
        SoundIndex sound = SoundIndex::None;
    };

    static inline std::function<void(const Hit&)> getHit;
    // The hit effect of `data` shown on `opponent` at `point`, turned along `direction`.
    static inline std::function<void(BaseCharacter* opponent, const HitData& data, engine::Vector3 point,
                                     engine::Vector3 direction)>
        spawnHitEffect;
    static inline std::function<int(const BaseCharacter&)> ultimateSkillId;
    // The player's fighter is running a cut-scene ultimate.
    static inline std::function<bool()> playerInCutSceneUltimate;
    static inline std::function<bool(engine::Vector3)> isObjectInMap;
    // Starts the actions of a scripted list (by its index on the skill) for the owner and the skill.
    static inline std::function<void(BaseSkill* skill, BaseCharacter* owner, bool hitList)> startActionList;
    static inline std::function<void(bool)> setCameraInUltimateSkill;

    static void ReportHit(const Hit& hit);
    static void SpawnHitEffect(BaseCharacter* opponent, const HitData* data, engine::Vector3 point,
                               engine::Vector3 direction);
    static int UltimateSkillId(const BaseCharacter& owner);
    static bool PlayerInCutSceneUltimate();
    static bool IsObjectInMap(engine::Vector3 position);
    // Back to the defaults (tests).
    static void Reset();
};
