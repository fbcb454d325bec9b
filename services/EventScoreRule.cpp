/*
 * Maps the four values of one score rule; an element of "scoreRule", it takes no base reply
 * fields.
 */
#include "services/EventScoreRule.h"

namespace KivFramework::Server {

const ReplyFields<EventScoreRule>& EventScoreRule::Fields() {
    static const ReplyFields<EventScoreRule> table{
        RF("mode", &EventScoreRule::mode), RF("level", &EventScoreRule::level),
        RF("score", &EventScoreRule::score), RF("result", &EventScoreRule::result)};
    return table;
}

}  // namespace KivFramework::Server
