#pragma once
// The computer's fighter. Its command snapshot is a plain Controller; its idle and move states
// ask the AIControl on the same object what to do. It also runs the stun booster: when the player
// took it, the fighter is stunned for 3 s after every 15 s of live battle.
#include "combat/AIControl.h"
#include "combat/BaseCharacter.h"

class NpcControl : public BaseCharacter {
    ENGINE_COMPONENT(NpcControl)
    engine::Ref<AIControl> aiControl;
    float timeGetStun = 15.f;
    float timeCaculateStun = 0.f;
    bool playerUserBoosterStun = false;

    bool InitFighter(const ConfigFighterRecord& fighter, CharacterInfo* anim, CharacterPower* power,
                     int indexSkin) override;
    void MakeFSM() override;
    void Update() override;
    void SetPlayerUseBoosterStun(bool hasUse) { playerUserBoosterStun = hasUse; }
    AIControl* GetAIControl() const { return aiControl.get(); }
    void OnCloned(const engine::CloneMap& map) override;

protected:
    // The computer's combo steps, normal skill and ultimate; the hit state is the plain one.
    void CreateAttackStates() override;

private:
    void RunStun();
};
