#include "state/GameRemoteConfig.h"

#include "engine/core/Engine.h"

GameRemoteConfig* GameRemoteConfigSingleton::I() {
    static engine::Ref<GameRemoteConfig> instance;
    if (!instance) instance = engine::GameObject::Create("[@GameRemoteConfig]")->AddComponent<GameRemoteConfig>();
    return instance.get();
}
