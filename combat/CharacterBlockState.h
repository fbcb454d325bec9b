#pragma once
// Guarding while the block button is held (on the ground only). A blocked hit (ReloadState) plays
// the block-hit clip and spark and pushes the fighter back.
#include "combat/BasicState.h"

class CharacterBlockState : public BasicState {
public:
    explicit CharacterBlockState(BaseCharacter* parent) : BasicState(StateID::BlockStateID, parent) {}

    float _exitBlockTime = 0.1f;
    float _countExitBlockTime = 0.f;
    bool isExitBlock() const { return _countExitBlockTime > 0.f; }

    void LoadData() override;
    void EnterState() override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ReloadState(ReloadStateParam* reloadData) override;
};
