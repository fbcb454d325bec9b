#pragma once
// The advert configuration of another mediation network: the base configuration and the scene
// object that network's adapter lives on. Nothing reads the extra field.
#include "engine/core/GameObject.h"
#include "services/BaseAdapterConfig.h"

namespace KivFramework::Ads {

struct MopubAdapterConfig : BaseAdapterConfig {
    engine::Ref<engine::GameObject> MopubAdapterObj;
};

}  // namespace KivFramework::Ads
