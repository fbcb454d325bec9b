/*
 * Binds the join and leave reply's keys, including the nested "userInfo" object, whose key is
 * case-sensitive camel case.
 */
#include "services/GuildJoinData.h"

namespace KivFramework::Server {

const ReplyFields<GuildJoinData>& GuildJoinData::Fields() {
    static const ReplyFields<GuildJoinData> table{
        KIV_BASE_REPLY_FIELDS(GuildJoinData), RF("success", &GuildJoinData::success),
        RF("message", &GuildJoinData::message), RF("userInfo", &GuildJoinData::userInfo)};
    return table;
}

}  // namespace KivFramework::Server
