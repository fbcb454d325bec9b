#pragma once
// The opponent's upgrade range for boss-event fights while the count of event-mode matches lies in
// [NumberFrom, NumberTo].
#include "engine/core/JsonFwd.h"

class ConfigBossEventRecord {
public:
    int NumberFrom = 0;
    int NumberTo = 0;
    int MinUpgradeLevel = 0;
    int MaxUpgradeLevel = 0;

    static const engine::FieldTable<ConfigBossEventRecord>& Fields();
};
