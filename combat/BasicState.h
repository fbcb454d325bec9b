#pragma once
// Base of a fighter's states. States change only through BaseCharacter::ChangeState; the fighter's
// frame runs ExcuseState and then CheckNextState of the current state.
#include "combat/ReloadStateParam.h"
#include "state/StateID.h"

class BaseCharacter;

class BasicState {
public:
    BasicState(StateID id, BaseCharacter* parent) : _stateID(id), _parent(parent) {}
    virtual ~BasicState() = default;
    BasicState(const BasicState&) = delete;
    BasicState& operator=(const BasicState&) = delete;

    StateID ID() const { return _stateID; }
    BaseCharacter* parent() const { return _parent; }

    virtual void LoadData() {}
    virtual void CheckNextState() {}
    // An event for the current state; `reloadData` may be null.
    virtual void ReloadState(ReloadStateParam* /*reloadData*/) {}
    virtual void ExcuseState() {}
    virtual void EnterState() {}
    virtual void ExitState() {}
    virtual bool CanEnterState() { return true; }

protected:
    // The pressed block (on the ground), attack, special move or ultimate of the player's
    // controls, started when it may be; true when one was pressed, so the frame's checks end.
    // `recordChain` keeps the chosen combo chain on the fighter.
    bool StartPressedAction(bool recordChain);

    StateID _stateID;
    BaseCharacter* _parent;
};
