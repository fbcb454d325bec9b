/*
 * Maps a guild's name and picture number to their reply keys, spelled exactly as the members are,
 * underscore included.
 */
#include "services/GuildInfoData.h"

namespace KivFramework::Server {

const ReplyFields<GuildInfoData>& GuildInfoData::Fields() {
    static const ReplyFields<GuildInfoData> table{KIV_BASE_REPLY_FIELDS(GuildInfoData),
                                                  RF("name", &GuildInfoData::name),
                                                  RF("avatar_guild", &GuildInfoData::avatar_guild)};
    return table;
}

}  // namespace KivFramework::Server
