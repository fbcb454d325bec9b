#pragma once
// A top player of a guild.
#include "services/ReplyFields.h"
#include "services/TopUserInfor.h"

#include <memory>
#include <string>

namespace KivFramework::Server {

class TopUserData {
public:
    std::string userId;
    int score = 0;
    std::shared_ptr<TopUserInfor> infor;

    static const ReplyFields<TopUserData>& Fields();
};

}  // namespace KivFramework::Server
