#pragma once
// The score rules of a server event.
#include "services/EventScoreRule.h"
#include "services/ReplyFields.h"

#include <vector>

namespace KivFramework::Server {

class EventInternalInfo {
public:
    std::vector<EventScoreRule> scoreRule;

    static const ReplyFields<EventInternalInfo>& Fields();
};

}  // namespace KivFramework::Server
