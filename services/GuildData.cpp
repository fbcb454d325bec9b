/*
 * Maps the guild reply's keys to members; the table is built once and shared by later callers.
 */
#include "services/GuildData.h"

namespace KivFramework::Server {

const ReplyFields<GuildData>& GuildData::Fields() {
    static const ReplyFields<GuildData> table{
        KIV_BASE_REPLY_FIELDS(GuildData), RF("infor", &GuildData::infor), RF("members", &GuildData::members)};
    return table;
}

}  // namespace KivFramework::Server
