#pragma once
// MINIMAL SEAM: the fighter in battle as the shared values reach it. The fighter replaces this
// header; until then its state and facing are set by whoever places it.
#include "combat/AudioHandle.h"
#include "combat/StateID.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

class BaseCharacter : public engine::Behaviour {
    ENGINE_COMPONENT(BaseCharacter)
    engine::Ref<AudioHandle> audioHandle;
    int CharacterId = 0;
    // Current and maximum hit points.
    int HP = 0;
    int maxHP = 0;
    engine::Ref<BaseCharacter> _opponent;
    bool isFacingRight = true;
    StateID stateIDCurrent = StateID::NullStateID;

    BaseCharacter* opponent() const { return _opponent.get(); }
    StateID stateID() const { return stateIDCurrent; }

    // On the ground: the object's right axis, negated when not facing right.
    virtual engine::Vector2 GetAtkDirection(bool /*horizontalOnly*/) {
        const engine::Vector3 r = transform()->right();
        const float s = isFacingRight ? 1.f : -1.f;
        return {r.x * s, r.y * s};
    }

    void OnCloned(const engine::CloneMap& map) override {
        audioHandle.Remap(map);
        _opponent.Remap(map);
    }
};
