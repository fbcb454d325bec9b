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

inline const ReplyFields<PostPlayData>& PostPlayData::Fields() {
    static const ReplyFields<PostPlayData> table{KIV_BASE_REPLY_FIELDS(PostPlayData),
                                                 RF("gameId", &PostPlayData::gameId)};
    return table;
}

}  // namespace KivFramework::Server
