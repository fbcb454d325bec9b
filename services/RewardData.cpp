/*
 * Ties the reply keys key and value to RewardData's members through one shared table.
 */
#include "services/RewardData.h"

namespace KivFramework::Server {

const ReplyFields<RewardData>& RewardData::Fields() {
    static const ReplyFields<RewardData> table{RF("key", &RewardData::key), RF("value", &RewardData::value)};
    return table;
}

}  // namespace KivFramework::Server
