#pragma once
// The badge on the hub's daily-reward button: shown exactly while a day waits to be claimed,
// following the calendar's change signal while it is shown.
#include "foundation/BaseUIComp.h"

class NotifyDailyReward : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(NotifyDailyReward)

    engine::Ref<engine::GameObject> IconNotify;

    void OnCloned(const engine::CloneMap& map) override { IconNotify.Remap(map); }
    void OnEnable() override;
    void OnDisable() override;
    void UpdateNotify();

private:
    uint64_t subscription = 0;
};
