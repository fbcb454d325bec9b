#pragma once
// The engine shared by the data-driven skills: plays an authored list of animation steps on the
// owner, each with play-speed windows, a push, an optional walk to the opponent, hit boxes live in
// windows of the step clock, and projectiles and pooled effects spawned at their times. The
// normal move and the ultimates differ in a few rules, given by the virtual operations.
#include "combat/BaseControlSkill.h"
#include "combat/BaseSkill.h"
#include "data/AnimInfo.h"
#include "data/HitData.h"

#include <vector>

template <typename Base>
class StepSkill : public Base {
public:
    std::vector<AnimInfo> mListAnimInfo;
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
    AnimInfo* curAnimInfo() { return validIndex(curStep_, mListAnimInfo.size()) ? &mListAnimInfo[curStep_] : nullptr; }
    CombatValue* curCombatValue();
    ProjectileValue* curProjectileValue();
    EffectValue* curEffectValue();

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
    void HitTest(CombatValue& box);
    void NextBox();
    void ClearCurrent() { curStep_ = -1; }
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
    virtual void OnBulletSpawned(BaseSkill* /*bullet*/, ProjectileValue& /*value*/) {}

    int curStep_ = -1;
    BaseSkill::SkillHitList hits_;
};

extern template class StepSkill<BaseSkill>;
extern template class StepSkill<BaseControlSkill>;
