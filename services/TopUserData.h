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

inline const ReplyFields<TopUserData>& TopUserData::Fields() {
    static const ReplyFields<TopUserData> table{RF("userId", &TopUserData::userId),
                                                RF("score", &TopUserData::score),
                                                RF("infor", &TopUserData::infor)};
    return table;
}

}  // namespace KivFramework::Server
