#pragma once
// The name and picture of a top player of a guild.
#include "services/ReplyFields.h"

#include <string>

namespace KivFramework::Server {

class TopUserInfor {
public:
    std::string name;
    int avatar = 0;

    static const ReplyFields<TopUserInfor>& Fields();
};

}  // namespace KivFramework::Server
