/*
 * Holds an attempt's counters and message, which stay zero and empty until a reply fills them.
 */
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

}  // namespace KivFramework::Server
