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

inline const ReplyFields<TopUserInfor>& TopUserInfor::Fields() {
    static const ReplyFields<TopUserInfor> table{RF("name", &TopUserInfor::name),
                                                 RF("avatar", &TopUserInfor::avatar)};
    return table;
}

}  // namespace KivFramework::Server
