#pragma once
// The reply of "/guild/info".
#include "services/BaseParseData.h"
#include "services/GuildInfoData.h"
#include "services/ReplyFields.h"

#include <memory>

namespace KivFramework::Server {

class GuildData : public BaseParseData {
public:
    // Null until a reply supplies the nested guild object, so check it before reading the name or
    // picture.
    std::shared_ptr<GuildInfoData> infor;
    int members = 0;

    static const ReplyFields<GuildData>& Fields();
};

}  // namespace KivFramework::Server
