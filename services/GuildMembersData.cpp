/*
 * Binds the reply's "data" key to the member list, alongside the fields common to replies.
 */
#include "services/GuildMembersData.h"

namespace KivFramework::Server {

const ReplyFields<GuildMembersData>& GuildMembersData::Fields() {
    static const ReplyFields<GuildMembersData> table{KIV_BASE_REPLY_FIELDS(GuildMembersData),
                                                     RF("data", &GuildMembersData::data)};
    return table;
}

}  // namespace KivFramework::Server
