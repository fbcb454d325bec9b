#pragma once
// The opponent's upgrade range for boss-event fights while the count of event-mode matches lies in
// [NumberFrom, NumberTo].
#include "data/DataField.h"

class ConfigBossEventRecord {
public:
    int NumberFrom = 0;
    int NumberTo = 0;
    int MinUpgradeLevel = 0;
    int MaxUpgradeLevel = 0;

    static const engine::FieldTable<ConfigBossEventRecord>& Fields() {
        using R = ConfigBossEventRecord;
        static const engine::FieldTable<R> t{DX_FIELD(R, NumberFrom), DX_FIELD(R, NumberTo),
                                             DX_FIELD(R, MinUpgradeLevel), DX_FIELD(R, MaxUpgradeLevel)};
        return t;
    }
};
