/*
 * Adds the JSON key "score" to the base reply entries, in a table built once and returned by
 * reference.
 */
#include "services/LeaderboardScoreData.h"

namespace KivFramework::Server {

const ReplyFields<LeaderboardScoreData>& LeaderboardScoreData::Fields() {
    static const ReplyFields<LeaderboardScoreData> table{KIV_BASE_REPLY_FIELDS(LeaderboardScoreData),
                                                         RF("score", &LeaderboardScoreData::score)};
    return table;
}

}  // namespace KivFramework::Server
