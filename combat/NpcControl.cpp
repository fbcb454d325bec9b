#include "combat/NpcControl.h"

#include "combat/BattleManager.h"
#include "combat/FighterPhysicController.h"
#include "combat/NPCIdleState.h"
#include "combat/NPCMoveState.h"
#include "engine/core/Time.h"

void NpcControl::OnCloned(const engine::CloneMap& map) {
    BaseCharacter::OnCloned(map);
    aiControl.Remap(map);
}

bool NpcControl::InitFighter(const ConfigFighterRecord& fighter, CharacterInfo* anim, CharacterPower* power,
                             int indexSkin) {
    aiControl = GetComponent<AIControl>();
    if (!aiControl) aiControl = gameObject()->AddComponent<AIControl>();
    if (!BaseCharacter::InitFighter(fighter, anim, power, indexSkin)) return false;
    aiControl->InitData();
    inputCtr = std::make_unique<Controller>();
    return true;
}

void NpcControl::MakeFSM() {
    BaseCharacter::MakeFSM();
    idleState = std::make_unique<NPCIdleState>(this, aiControl.get());
    moveState = std::make_unique<NPCMoveState>(this, aiControl.get());
    idleState->LoadData();
    moveState->LoadData();
}

void NpcControl::Update() {
    BaseCharacter::Update();
    if (!playerUserBoosterStun || isStun) return;
    if (!BattleManager::IsInstanceValid() || !BattleManager::I()->inBattle) return;
    timeCaculateStun += engine::Time::deltaTime();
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
