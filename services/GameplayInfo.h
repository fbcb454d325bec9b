#pragma once
// The reply of "/gameplay/getInfo".
#include "services/BaseParseData.h"
#include "services/ReplyFields.h"

#include <string>

namespace KivFramework::Server {

class GameplayInfo : public BaseParseData {
public:
    int tried = 0;
    int pass = 0;
    std::string message;

    static const ReplyFields<GameplayInfo>& Fields();
};

inline const ReplyFields<GameplayInfo>& GameplayInfo::Fields() {
    static const ReplyFields<GameplayInfo> table{
        KIV_BASE_REPLY_FIELDS(GameplayInfo), RF("tried", &GameplayInfo::tried),
        RF("pass", &GameplayInfo::pass), RF("message", &GameplayInfo::message)};
    return table;
}

}  // namespace KivFramework::Server
