#pragma once
// The normal special move, paid with NormalMoveCost energy on the ground: its clips play one
// after the other while its effects and projectiles spawn at their times (on the opponent when
// the move says so). A boss with extra moves picks one of them or its own at random. A returning
// projectile that is still out holds the move.
#include "combat/BasicState.h"
#include "data/SpecialAtkData.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <vector>

class BaseSkill;

class CharacterNormalSkillState : public BasicState {
public:
    explicit CharacterNormalSkillState(BaseCharacter* parent) : BasicState(StateID::NormalSkillStateID, parent) {}

    float _runStateTime = 0.f;
    const SpecialAtkData* stateData = nullptr;
    std::vector<uint8_t> isSpawnEffect;
    std::vector<uint8_t> isSpawnProjectile;
    float maxSpawnTime = -1.f;
    float _runAnimTime = 0.f;
    std::vector<float> durationAnims;
    int cachePhase = 0;
    std::vector<engine::Ref<BaseSkill>> listBulletHasSpawn;

    void LoadData() override;
    bool CanEnterState() override;
    void EnterState() override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

protected:
    // Sizes the flags and times of `move`, which becomes the move in use.
    void Prepare(const SpecialAtkData* move);
    // The move of this activation: a boss's random pick among its own and its extra ones.
    const SpecialAtkData* ChooseMove() const;
    bool OnLastAnimation() const;
};
