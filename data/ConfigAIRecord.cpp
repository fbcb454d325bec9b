/*
 * Provides the field table of one behaviour profile of the computer opponent.
 */
#include "data/ConfigAIRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigAIRecord>& ConfigAIRecord::Fields() {
    using R = ConfigAIRecord;
    // Entries refer to the members by their exact spelling, such as diffcult, counter_tate and
    // transorm_rate, so renaming one means changing it here too. The three rates that CloneData
    // sets to 0 are listed like the rest.
    static const engine::FieldTable<R> t{
        DX_FIELD(R, id),
        DX_FIELD(R, diffcult),
        DX_FIELD(R, melee_range),
        DX_FIELD(R, defend_move_range),
        DX_FIELD(R, strong_atk_range),
        DX_FIELD(R, defend_rate),
        DX_FIELD(R, counter_atk_rate),
        DX_FIELD(R, counter_strong_atk_rate),
        DX_FIELD(R, counter_counter_rate),
        DX_FIELD(R, counter_block_rate),
        DX_FIELD(R, block_counter_rate),
        DX_FIELD(R, melee_rate),
        DX_FIELD(R, atk_combo_rate),
        DX_FIELD(R, atk_strong_rate),
        DX_FIELD(R, counter_tate),
        DX_FIELD(R, stop_atk_rate),
        DX_FIELD(R, normal_skill_rate),
        DX_FIELD(R, normal_skill_continue_rate),
        DX_FIELD(R, ultimate_skill_rate),
        DX_FIELD(R, charge_rate),
        DX_FIELD(R, transorm_rate),
        DX_FIELD(R, action_delay),
        DX_FIELD(R, think_delay),
        DX_FIELD(R, defend_ultimate_rate),
    };
    return t;
}
