#pragma once
// Holds an automatic animation sequence set on its scene object. It has no behaviour and nothing
// reads it.
#include "engine/core/GameObject.h"
#include "foundation/AutoAnimInfo.h"

#include <vector>

namespace KivFramework {

class KivSpineAutoAnim : public engine::Behaviour {
    ENGINE_COMPONENT(KivSpineAutoAnim)

    std::vector<AutoAnimInfo> AnimFlowData;
};

}  // namespace KivFramework
