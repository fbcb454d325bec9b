#pragma once
// The reply of "/gameplay/play": the id of the started game (text).
#include "services/BaseParseData.h"
#include "services/ReplyFields.h"

#include <string>

namespace KivFramework::Server {

class PostPlayData : public BaseParseData {
public:
    std::string gameId;

    static const ReplyFields<PostPlayData>& Fields();
};

}  // namespace KivFramework::Server
