/*
 * Binds the guild's counters, messages and top users to their reply keys; a member added to the
 * class is not read until it is also listed in this table.
 */
#include "services/GuildStatisticsData.h"

namespace KivFramework::Server {

const ReplyFields<GuildStatisticsData>& GuildStatisticsData::Fields() {
    static const ReplyFields<GuildStatisticsData> table{
        KIV_BASE_REPLY_FIELDS(GuildStatisticsData),     RF("tried", &GuildStatisticsData::tried),
        RF("pass", &GuildStatisticsData::pass),         RF("eventScore", &GuildStatisticsData::eventScore),
        RF("messages", &GuildStatisticsData::messages), RF("topUser", &GuildStatisticsData::topUser)};
    return table;
}

}  // namespace KivFramework::Server
