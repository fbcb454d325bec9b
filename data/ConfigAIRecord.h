#pragma once
// One behaviour profile of the computer opponent. Ranges are world units, delays seconds, and every
// rate a percent chance tested against a draw from 0 to 99.
#include "engine/core/JsonFwd.h"

class ConfigAIRecord {
public:
    int id = 0;
    int diffcult = 0;
    float melee_range = 0.f;
    float defend_move_range = 0.f;
    float strong_atk_range = 0.f;
    int defend_rate = 0;
    int counter_atk_rate = 0;
    int counter_strong_atk_rate = 0;
    int counter_counter_rate = 0;
    int counter_block_rate = 0;
    int block_counter_rate = 0;
    int melee_rate = 0;
    int atk_combo_rate = 0;
    int atk_strong_rate = 0;
    int counter_tate = 0;
    int stop_atk_rate = 0;
    int normal_skill_rate = 0;
    int normal_skill_continue_rate = 60;
    int ultimate_skill_rate = 0;
    int charge_rate = 0;
    int transorm_rate = 0;
    float action_delay = 0.f;
    float think_delay = 0.f;
    int defend_ultimate_rate = 0;

    ConfigAIRecord() = default;
    ConfigAIRecord(const ConfigAIRecord&) = default;
    ConfigAIRecord& operator=(const ConfigAIRecord&) = default;
    // A copy of another profile except charge_rate, transorm_rate and defend_ultimate_rate (0).
    static ConfigAIRecord CloneData(const ConfigAIRecord& other) {
        ConfigAIRecord r = other;
        r.charge_rate = 0;
        r.transorm_rate = 0;
        r.defend_ultimate_rate = 0;
        return r;
    }

    static const engine::FieldTable<ConfigAIRecord>& Fields();
};
