#pragma once
// The reply of "/guild/join" and "/guild/leave". `success` is the server's own flag; the
// client judges the reply by `error` alone.
#include "services/BaseParseData.h"
#include "services/ReplyFields.h"
#include "services/UserInfoData.h"

#include <memory>
#include <string>

namespace KivFramework::Server {

class GuildJoinData : public BaseParseData {
public:
    bool success = false;
    std::string message;
    std::shared_ptr<UserInfoData> userInfo;

    static const ReplyFields<GuildJoinData>& Fields();
};

}  // namespace KivFramework::Server
