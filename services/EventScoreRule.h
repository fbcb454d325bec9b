#pragma once
// How a gameplay of a mode and level (start) or mode and result (end) scores in an event.
#include "services/ReplyFields.h"

#include <string>

namespace KivFramework::Server {

class EventScoreRule {
public:
    std::string mode;
    int level = 0;
    int score = 0;
    std::string result;

    static const ReplyFields<EventScoreRule>& Fields();
};

inline const ReplyFields<EventScoreRule>& EventScoreRule::Fields() {
    static const ReplyFields<EventScoreRule> table{
        RF("mode", &EventScoreRule::mode), RF("level", &EventScoreRule::level),
        RF("score", &EventScoreRule::score), RF("result", &EventScoreRule::result)};
    return table;
}

}  // namespace KivFramework::Server
