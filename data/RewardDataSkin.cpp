/*
 * Lists a skin reward's two stored fields under their explicit names.
 */
#include "data/RewardDataSkin.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

// rewardData goes through the shared_ptr codec: null means no reward, and reading makes a separate
// record.
const engine::FieldTable<RewardDataSkin>& RewardDataSkin::Fields() {
    static const engine::FieldTable<RewardDataSkin> t{
        DataField<RewardDataSkin>("_RewardData", &RewardDataSkin::rewardData),
        DataField<RewardDataSkin>("_NameSkin", &RewardDataSkin::nameSkin),
    };
    return t;
}
