/*
 * Fixes a flight speed when a fly step begins, then queues a share of the way each frame through
 * the physics controller's Move, so walls and bodies still stop the owner. Reaching the opponent
 * ends the flight, not the clock.
 */
#include "combat/FlyUltimateSkillNew.h"

#include "combat/BaseCharacter.h"
#include "combat/FighterPhysicController.h"

#include <cmath>

void FlyUltimateSkillNew::SetDataNextAnim() {
    UltimateSkillNew::SetDataNextAnim();
    if (curCombatType != CombatTypeSkill::FlyToEnemy) return;
    isFlying = true;
    _countFlyTime = 0.f;
    const BaseCharacter* o = owner.get();
    const BaseCharacter* op = o ? o->opponent() : nullptr;
    const float gap = o && op && o->bodyTrans && op->bodyTrans
                          ? std::fabs(op->bodyTrans->position().x - o->bodyTrans->position().x) - offsetFlyToEnemy
                          : 0.f;
    // Already within reach: no flight backwards. No time: the whole way in one frame.
    flySpeed = std::max(gap, 0.f);
    // With 4 units to go, 0.5 s gives a speed of 8; no time gives 200, which covers them in a 0.02
    // s frame.
    flySpeed = totalTimeFly > 0.f ? flySpeed / totalTimeFly : flySpeed / 0.02f;
}

void FlyUltimateSkillNew::StepFrame(float dt) {
    UltimateSkillNew::StepFrame(dt);
    if (!isFlying || !IsStarted) return;
    _countFlyTime += dt;
    if (_countFlyTime < delayStartFly) return;
    BaseCharacter* o = owner.get();
    if (!o) return;
    if (FighterPhysicController* ph = o->physicHandler.get()) ph->Move(engine::Vector2(direction.x * flySpeed * dt, 0.f));
    if (OwnerNextToOpponent()) isFlying = false;
}
