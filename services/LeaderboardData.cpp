/*
 * Ties the JSON key "data" to the list of rows, after the entries supplied by the
 * KIV_BASE_REPLY_FIELDS macro.
 */
#include "services/LeaderboardData.h"

namespace KivFramework::Server {

const ReplyFields<LeaderboardData>& LeaderboardData::Fields() {
    static const ReplyFields<LeaderboardData> table{KIV_BASE_REPLY_FIELDS(LeaderboardData),
                                                    RF("data", &LeaderboardData::data)};
    return table;
}

}  // namespace KivFramework::Server
