#pragma once
// A tournament badge shown, each time it is enabled, while the player record's
// HasShowNotifyTournament holds; SetShowNotify clears that flag for good and hides it.
#include "engine/core/GameObject.h"

class NotifyTournament : public engine::Behaviour {
    ENGINE_COMPONENT(NotifyTournament)

    engine::Ref<engine::GameObject> notifyObject;

    void SetShowNotify();

    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override { notifyObject.Remap(map); }
};
