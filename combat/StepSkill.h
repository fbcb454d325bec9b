#pragma once
// The engine shared by the data-driven skills: plays an authored list of animation steps on the
// owner, each with play-speed windows, a push, an optional walk to the opponent, hit boxes live in
// windows of the step clock, and projectiles and pooled effects spawned at their times. The
// normal move and the ultimates differ in a few rules, given by the virtual operations.
//
// The steps are shared with the template the skill was made from; what a run changes (each
// step's playing time and end, each box's landing, each projectile's and effect's spawn) is kept
// by the skill in pooled lists sized when it starts, so making a skill copies no step.
#include "combat/BaseControlSkill.h"
#include "combat/BaseSkill.h"
#include "data/AnimInfoList.h"
#include "data/HitData.h"

#include <cstdint>

template <typename Base>
class StepSkill : public Base {
public:
    AnimInfoList mListAnimInfo;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    float distanceNearby = 1.f;
    engine::Vector3 direction{0.f};

    // Play state.
    CombatTypeSkill curCombatType = CombatTypeSkill::None;
    int curAnimIndex = 0;
    float _countAnimTime = 0.f;
    bool isAllAnimFinish = true;
    bool isAnimLoop = false;
    bool isMoving = false;
    float curMoveSpeed = 0.f;
    int curCombatIndex = 0;
    bool useCustomHit = false;
    bool isCheckHitAll = true;
    const HitData* currentHitData = nullptr;
    int curBulletIndex = 0;
    float _countBulletTime = 0.f;
    bool isSpawnAllBullets = true;
    int curEffectIndex = 0;
    bool isSpawnAllEffects = true;

    // The step now current, the box and the projectile now current (nullptr: none).
    const AnimInfo* curAnimInfo() const {
        return validIndex(curStep_, mListAnimInfo.size()) ? &mListAnimInfo[curStep_] : nullptr;
    }
    const CombatValue* curCombatValue() const;
    const ProjectileValue* curProjectileValue() const;
    const EffectValue* curEffectValue() const;

    // The run's state of a step, and of a box, projectile or effect of a step (0 / false when out
    // of range): the step's real playing time and whether it was played, whether the box landed
    // or was given up, whether the projectile or effect was spawned.
    float AnimDuration(int step) const;
    bool IsAnimFinish(int step) const;
    bool IsCheckHit(int step, int box) const { return Flag(step, Item::Box, box); }
    bool IsProjectileSpawned(int step, int projectile) const { return Flag(step, Item::Projectile, projectile); }
    bool IsEffectSpawned(int step, int effect) const { return Flag(step, Item::Effect, effect); }

    void StartSkill(BaseCharacter* newOwner) override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    // The real playing time of a step whose animation lasts `length` seconds.
    static float StepDuration(const AnimInfo& step, float length);
    // The play speed at normalised time `t` of a step.
    static float WindowSpeed(const AnimInfo& step, float t);

    virtual void SetDataNextAnim();
    virtual void GoToNextAnim() = 0;
    virtual void ReloadSkill() = 0;

protected:
    static bool validIndex(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }
    // The steps of one frame, in order; false when the skill ended during them.
    virtual void StepFrame(float dt);
    bool Playing(float dt);
    void Moving(float dt);
    void Effects();
    void Combat();
    void SpawnProjectiles(float dt);
    bool EndCheck();
    // Tests box `box` of step `step` (the current one).
    void HitTest(int step, int box);
    void NextBox();
    void ClearCurrent() { curStep_ = -1; }
    // Marks the current step played.
    void FinishCurrentStep();
    bool OwnerNextToOpponent() const;
    float OwnerNormalizedTime() const;
    void SetOwnerPlaySpeed(float speed) const;

    // Rules that differ.
    virtual bool Blockable() const = 0;
    // An ultimate keeps an unlanded box current after its window.
    virtual bool KeepsUnlandedBox() const = 0;
    virtual bool IsUltimate() const = 0;
    virtual BaseSkill* BulletTemplate(int index) const = 0;
    // After a projectile of an ultimate was started.
    virtual void OnBulletSpawned(BaseSkill* /*bullet*/, const ProjectileValue& /*value*/) {}

    int curStep_ = -1;
    BaseSkill::SkillHitList hits_;

private:
    enum class Item { Box, Projectile, Effect };
    struct StepPlay {
        float animDuration = 0.f;
        bool animFinish = false;
        uint32_t firstFlag = 0;  // in flags_: the step's boxes, then its projectiles, then its effects
    };
    // The slot of an item of a step in flags_; -1 when out of range.
    long FlagSlot(int step, Item kind, int index) const;
    bool Flag(int step, Item kind, int index) const {
        const long at = FlagSlot(step, kind, index);
        return at >= 0 && flags_[static_cast<size_t>(at)] != 0;
    }
    void SetFlag(int step, Item kind, int index) {
        const long at = FlagSlot(step, kind, index);
        if (at >= 0) flags_[static_cast<size_t>(at)] = 1;
    }

    engine::PooledVector<StepPlay> play_;
    engine::PooledVector<uint8_t> flags_;
};

extern template class StepSkill<BaseSkill>;
extern template class StepSkill<BaseControlSkill>;
