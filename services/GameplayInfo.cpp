/*
 * Ties the reply's "tried", "pass" and "message" keys to their members, in one table built on the
 * first call.
 */
#include "services/GameplayInfo.h"

namespace KivFramework::Server {

const ReplyFields<GameplayInfo>& GameplayInfo::Fields() {
    static const ReplyFields<GameplayInfo> table{
        KIV_BASE_REPLY_FIELDS(GameplayInfo), RF("tried", &GameplayInfo::tried),
        RF("pass", &GameplayInfo::pass), RF("message", &GameplayInfo::message)};
    return table;
}

}  // namespace KivFramework::Server
