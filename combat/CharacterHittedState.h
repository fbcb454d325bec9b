#pragma once
// Taking a hit: the reaction clip, the knock-back and the stun, then idle (or the wake-up clip
// after a hard hit first). Further hits restart the reaction. The hit description and the damage
// row come from the attacker (the victim's opponent).
#include "combat/BasicState.h"
#include "data/HitData.h"
#include "data/HitPowerConfigRecord.h"
#include "data/InforGetHit.h"
#include "engine/math/Math.h"

#include <string>

class CharacterHittedState : public BasicState {
public:
    explicit CharacterHittedState(BaseCharacter* parent) : BasicState(StateID::HittedStateID, parent) {}

    // The attacker's records: they live as long as the attacker's assets.
    const HitData* hitData = nullptr;
    const HitPowerConfigRecord* hitPower = nullptr;
    engine::Vector2 hitDirection{0.f, 0.f};
    bool waitForWake = false;
    bool customHit = false;
    float _runStateTime = 0.f;
    float _stunTime = 0.f;
    std::string animationGetHit;
    bool _hasEffectGround = false;
    float _timeShowEffectGround = 0.f;
    // Only read while the hit is being applied (the caller's record).
    const InforGetHit* _currentInforGetHit = nullptr;

    // A melee or skill hit with the attacker's reaction info (or none).
    void SetHit(engine::Vector2 direction, const HitData& hit, const InforGetHit* inforGetHit);
    // A skill hit with its own reaction clip, stun time (-1: the damage row's) and sound.
    void SetCustomHit2(engine::Vector2 direction, const HitData& hit, const std::string& animName, bool isAnimLoop,
                       float stunTime, SoundIndex soundIndex);
    // A scripted skill action retimes the reaction of a victim already in this state.
    void SetCustomHit(const std::string& animName, bool isAnimLoop, float stunTime);

    void EnterState() override;
    void ExitState() override;
    // Another hit while reacting: the reaction restarts.
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void CheckNextState() override;

protected:
    virtual void UpdateHit();
    BaseCharacter* Attacker() const;
};
