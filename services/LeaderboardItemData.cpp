/*
 * Maps the JSON keys of one row to its members; "infor" is the key's spelling on the wire, so it
 * must stay as written.
 */
#include "services/LeaderboardItemData.h"

namespace KivFramework::Server {

const ReplyFields<LeaderboardItemData>& LeaderboardItemData::Fields() {
    static const ReplyFields<LeaderboardItemData> table{RF("userId", &LeaderboardItemData::userId),
                                                        RF("score", &LeaderboardItemData::score),
                                                        RF("infor", &LeaderboardItemData::infor)};
    return table;
}

}  // namespace KivFramework::Server
