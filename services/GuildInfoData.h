#pragma once
// A guild's name and picture, nested in GuildData.
#include "services/BaseParseData.h"
#include "services/ReplyFields.h"

#include <string>

namespace KivFramework::Server {

class GuildInfoData : public BaseParseData {
public:
    std::string name;
    int avatar_guild = 0;

    static const ReplyFields<GuildInfoData>& Fields();
};

}  // namespace KivFramework::Server
