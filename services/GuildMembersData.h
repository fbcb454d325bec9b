#pragma once
// The reply of "/guild/member".
#include "services/BaseParseData.h"
#include "services/ReplyFields.h"
#include "services/UserInfoData.h"

#include <vector>

namespace KivFramework::Server {

class GuildMembersData : public BaseParseData {
public:
    // Users are held by value, so copying the reply copies the list; it is empty by default.
    std::vector<UserInfoData> data;

    static const ReplyFields<GuildMembersData>& Fields();
};

}  // namespace KivFramework::Server
