#pragma once
// The badge on the hub's battle-pass button: shown while a reached node has an unclaimed free
// reward, or an unclaimed VIP reward with the pass owned. It refreshes when shown and after every
// earned advert (the battle pass raises that signal when it closes too).
#include "foundation/BaseUIComp.h"

class NotifyEventSeason_New : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(NotifyEventSeason_New)

    engine::Ref<engine::GameObject> notifyObject;

    void OnCloned(const engine::CloneMap& map) override { notifyObject.Remap(map); }
    void OnEnable() override;
    void OnDisable() override;
    void UpdateNotify();
    static bool IsDue();

private:
    uint64_t subscription = 0;
};
