/*
 * Carries a guild's counters with two lists held by value, so an unfilled reply reads as zeros and
 * empty lists, never as null.
 */
#pragma once
// The reply of "/guild/statistics".
#include "services/BaseParseData.h"
#include "services/ReplyFields.h"
#include "services/TopUserData.h"

#include <string>
#include <vector>

namespace KivFramework::Server {

class GuildStatisticsData : public BaseParseData {
public:
    int tried = 0;
    int pass = 0;
    int eventScore = 0;
    std::vector<std::string> messages;
    std::vector<TopUserData> topUser;

    static const ReplyFields<GuildStatisticsData>& Fields();
};

}  // namespace KivFramework::Server
