/*
 * Ties the shared error members and an integer `gameId`, which stays 0 when absent or null, to
 * their JSON names.
 */
#include "services/PostEndData.h"

namespace KivFramework::Server {

const ReplyFields<PostEndData>& PostEndData::Fields() {
    static const ReplyFields<PostEndData> table{KIV_BASE_REPLY_FIELDS(PostEndData),
                                                RF("gameId", &PostEndData::gameId)};
    return table;
}

}  // namespace KivFramework::Server
