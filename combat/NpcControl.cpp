/*
 * Builds the computer's fighter around an AIControl that is handed to its idle, move, block and
 * attack states. InitFighter secures that component first, MakeFSM and CreateAttackStates pass it
 * on, and Update runs the stun clock on top of the base update.
 */
#include "combat/NpcControl.h"

#include "combat/BattleManager.h"
#include "combat/CharacterHittedState.h"
#include "combat/FighterPhysicController.h"
#include "combat/NPCAtkComboState.h"
#include "combat/NPCBlockState.h"
#include "combat/NPCIdleState.h"
#include "combat/NPCMoveState.h"
#include "combat/NPCNormalSkillState.h"
#include "combat/NPCUltimateSkillState.h"
#include "engine/core/Time.h"

void NpcControl::OnCloned(const engine::CloneMap& map) {
    BaseCharacter::OnCloned(map);
    aiControl.Remap(map);
}

bool NpcControl::InitFighter(const ConfigFighterRecord& fighter, CharacterInfo* anim, CharacterPower* power,
                             int indexSkin) {
    // Resolved before the base init, so the pointer is already set if that call builds the states.
    // InitData waits until the base has succeeded.
    aiControl = GetComponent<AIControl>();
    if (!aiControl) aiControl = gameObject()->AddComponent<AIControl>();
    if (!BaseCharacter::InitFighter(fighter, anim, power, indexSkin)) return false;
    aiControl->InitData();
    inputCtr = std::make_unique<Controller>();
    return true;
}

void NpcControl::MakeFSM() {
    BaseCharacter::MakeFSM();
    // Assigned after the base call, so these are the states that remain.
    idleState = std::make_unique<NPCIdleState>(this, aiControl.get());
    moveState = std::make_unique<NPCMoveState>(this, aiControl.get());
    blockState = std::make_unique<NPCBlockState>(this, aiControl.get());
    idleState->LoadData();
    moveState->LoadData();
    blockState->LoadData();
}

void NpcControl::CreateAttackStates() {
    // A set factory replaces the whole set below, the hit state included.
    if (attackStateFactory) {
        attackStateFactory(*this);
        return;
    }
    AIControl* ai = aiControl.get();
    if (const CharacterInfo* info = animInfo.get()) {
        // Indexed as [chain][step]: chains of 3 and 2 steps give five states. Steps are appended,
        // so the chains must be empty on entry.
        atkComboState.resize(info->comboAtkAnims.size());
        for (size_t chain = 0; chain < info->comboAtkAnims.size(); ++chain)
            for (size_t step = 0; step < info->comboAtkAnims[chain].animationHitDatas.size(); ++step)
                atkComboState[chain].push_back(std::make_unique<NPCAtkComboState>(
                    this, ai, static_cast<int>(chain), static_cast<int>(step)));
    }
    normalSkillState = std::make_unique<NPCNormalSkillState>(this, ai);
    ultimateSkillState = std::make_unique<NPCUltimateSkillState>(this, ai);
    hittedState = std::make_unique<CharacterHittedState>(this);
}

void NpcControl::Update() {
    BaseCharacter::Update();
    // The clock stands still while isStun is set or no battle is live.
    if (!playerUserBoosterStun || isStun) return;
    if (!BattleManager::IsInstanceValid() || !BattleManager::I()->inBattle) return;
    timeCaculateStun += engine::Time::deltaTime();
    // If RunStun declines, the clock stays past the limit, so the stun is tried again each frame
    // until it fits, for example after landing.
    if (timeCaculateStun >= timeGetStun) RunStun();
}

void NpcControl::RunStun() {
    const FighterPhysicController* ph = physicHandler.get();
    if (ph && !ph->IsGrounded) return;
    if (isPause() && stateID() == StateID::HittedStateID) return;
    timeCaculateStun = 0.f;
    isStun = true;
    if (stunState) ChangeState(stunState.get());
}
