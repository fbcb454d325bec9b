#pragma once
// One step of a combo chain. Its hit windows test the melee box (each hits at most once); windows
// that fire spawn the step's projectiles and effects at their times. Attack pressed after the
// first quarter of the clip (plus the step's delay) buffers the chain's next step, which starts
// once this step's cut-off has passed: the window's end after a hit, the longer miss end after a
// miss. The last step never buffers.
#include "combat/BasicState.h"
#include "data/AnimationHitData.h"
#include "data/ComboFireData.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

class CharacterAtkComboState : public BasicState {
public:
    CharacterAtkComboState(BaseCharacter* parent, int indexComboAtk, int comboIndex)
        : BasicState(StateID::AtkComboStateID, parent), _comboIndex(comboIndex), _indexComboAtk(indexComboAtk) {}

    int _comboIndex = 0;
    float _runStateTime = 0.f;
    const AnimationHitData* stateData = nullptr;
    const ComboFireData* stateDataComboFire = nullptr;
    std::vector<uint8_t> isSpawnEffect;
    std::vector<uint8_t> isSpawnProjectile;
    bool _isHitOP = false;
    bool _isHitBlock = false;
    engine::Vector2 _atkDirection{0.f, 0.f};
    BasicState* _nextState = nullptr;
    float minHitTime = 999999.f;
    float maxHitTime = -1.f;
    float maxHitTimeWhenNotHitEnemy = -1.f;
    std::vector<uint8_t> hitEventTriggered;
    float delayToReturnStateIdle = 0.f;
    int _indexComboAtk = 0;
    bool hasHitEnemy = false;

    bool IsCombatEndAnim() const { return true; }
    // The chain's next step, or nullptr for the last one.
    BasicState* NextStep() const;
    bool IsLastStep() const { return NextStep() == nullptr; }

    void LoadData() override;
    void EnterState() override;
    void ExcuseState() override;
    void CheckNextState() override;
    // The outcome of a hit of this step (AtkReloadParam).
    void ReloadState(ReloadStateParam* reloadData) override;

protected:
    void SpawnComboFire();
    // Leaves the chain: to the move state with the stick off centre, else idle.
    void EndCombo();
};
