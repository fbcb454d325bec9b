#pragma once
// One action of a skill script: spawn an object, play an animation, raise or wait for a fighter
// event, call the skill back after a time, go to the next phase, move a fighter, face the
// opponent, or hit the opponent. Starting an action (Init) runs its immediate part; each update
// of its list runs its delayed part once its delay has passed. Parameters are authored text;
// text that does not fit takes the parameter's default and is logged, so no script stops a frame.
#include "combat/SSData.h"
#include "data/HitDataIndexName.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class BaseCharacter;
class BaseSkill;

enum class ACTION : int {
    spawn_global = 0,
    spawn_self = 1,
    spawn_opp = 2,
    anim_self = 3,
    anim_opp = 4,
    event_send = 5,
    event_wait = 6,
    event_timeout = 7,
    event_nextphase = 8,
    move = 9,
    camera_stop = 10,
    update_facing = 11,
    hit_enemy = 12,
};

template <>
struct engine::EnumTraits<ACTION> {
    static bool IsValid(long long v) { return v >= 0 && v <= 12; }
};

class BaseSkillAction {
public:
    engine::Ref<BaseCharacter> charOwner;
    engine::Ref<BaseSkill> skillOwner;
    ACTION ActionName = ACTION::spawn_global;
    std::vector<SSData> actionData;
    // Built from actionData at the first start; a parameter given twice keeps its last value.
    std::map<std::string, std::string, std::less<>> dataDictionary;
    bool IsFinished = false;
    float currentActionTime = 0.f;
    float delayTime = std::numeric_limits<float>::lowest();
    float timeOut = std::numeric_limits<float>::max();

    static const engine::FieldTable<BaseSkillAction>& Fields();

    void Init(BaseCharacter* owner, BaseSkill* skill);
    void UpdateAction();
    void CleanupAction();

private:
    void BuildDictionary();
    const std::string* Find(PARAM p) const;
    // Parsed parameters with their defaults; malformed text is logged once per action start.
    float FloatParam(PARAM p, float fallback) const;
    engine::Vector3 VectorParam(PARAM p) const;
    engine::Vector3 PositionParam() const;
    const std::string& TextParam(PARAM p) const;
    void LogBad(PARAM p, std::string_view value) const;
    std::string SkillName() const;

    void PreAction();
    void Finish() { IsFinished = true; }
    void Spawn(int listId);
    void Move();
    void Hit();
    void NextPhase();

    bool built_ = false;
    engine::Tween moveTween_;
};
