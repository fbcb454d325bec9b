#pragma once
// The floating damage number: fades in, grows and jumps, then hides itself.
#include "combat/BaseEffect.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"
#include "foundation/ValueTween.h"

class EffectDameHit : public BaseEffect {
    ENGINE_COMPONENT(EffectDameHit)
    engine::Ref<engine::Text> DameText;
    ValueTween valueDame;
    engine::Vector3 minMaxRandomJump{0.f};
    engine::Vector2 minMaxRandomPowerJump{1.f, 2.f};

    void SetData(int dame);
    void OnCloned(const engine::CloneMap& map) override {
        BaseEffect::OnCloned(map);
        DameText.Remap(map);
    }
};
