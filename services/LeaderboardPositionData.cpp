/*
 * Maps "rank" and "score" to their members in a table built on the first call and kept, so the
 * returned reference stays valid.
 */
#include "services/LeaderboardPositionData.h"

namespace KivFramework::Server {

const ReplyFields<LeaderboardPositionData>& LeaderboardPositionData::Fields() {
    static const ReplyFields<LeaderboardPositionData> table{KIV_BASE_REPLY_FIELDS(LeaderboardPositionData),
                                                            RF("rank", &LeaderboardPositionData::rank),
                                                            RF("score", &LeaderboardPositionData::score)};
    return table;
}

}  // namespace KivFramework::Server
