#pragma once
// The reply of "/gameplay/end" (its game id is a number).
#include "services/BaseParseData.h"
#include "services/ReplyFields.h"

namespace KivFramework::Server {

class PostEndData : public BaseParseData {
public:
    int gameId = 0;

    static const ReplyFields<PostEndData>& Fields();
};

}  // namespace KivFramework::Server
