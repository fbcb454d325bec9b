#pragma once
// A silk wrap clinging to the owner's opponent for as long as the animation it was applied in.
#include "combat/BaseEffect.h"
#include "engine/tasks/Routine.h"

#include <string>
#include <vector>

class SilkEffect : public BaseEffect {
    ENGINE_COMPONENT(SilkEffect)
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::GameObject> eventObj;
    std::string curAnimName;
    // Opponent fighter ids that need a bigger wrap.
    std::vector<float> listHeroIdScale{2.f, 7.f, 15.f};
    float scaleValue = 1.f;

    void StartEffect(BaseCharacter* newOwner) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine WatchOpponent();
};
