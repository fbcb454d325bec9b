#pragma once
// The player's backend record.
#include "services/BaseParseData.h"
#include "services/ReplyFields.h"

#include <string>
#include <vector>

namespace KivFramework::Server {

class UserInfoData : public BaseParseData {
public:
    int avatar = 0;
    std::string name;
    std::string guild;  // empty when the player is in none
    int hardCurrency = 0;
    int softCurrency = 0;
    std::vector<std::string> gameEvent;  // the ids of the server events the player has joined

    static const ReplyFields<UserInfoData>& Fields();
};

}  // namespace KivFramework::Server
