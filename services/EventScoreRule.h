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

}  // namespace KivFramework::Server
