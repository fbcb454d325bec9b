/*
 * Ties the shared error members and a text `gameId`, left empty when absent or null, to their JSON
 * names.
 */
#include "services/PostPlayData.h"

namespace KivFramework::Server {

const ReplyFields<PostPlayData>& PostPlayData::Fields() {
    static const ReplyFields<PostPlayData> table{KIV_BASE_REPLY_FIELDS(PostPlayData),
                                                 RF("gameId", &PostPlayData::gameId)};
    return table;
}

}  // namespace KivFramework::Server
