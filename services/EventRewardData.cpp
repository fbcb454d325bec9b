/*
 * Maps a rank and its reward list; as a nested object it takes no base reply fields.
 */
#include "services/EventRewardData.h"

namespace KivFramework::Server {

const ReplyFields<EventRewardData>& EventRewardData::Fields() {
    static const ReplyFields<EventRewardData> table{RF("rank", &EventRewardData::rank),
                                                    RF("rewards", &EventRewardData::rewards)};
    return table;
}

}  // namespace KivFramework::Server
