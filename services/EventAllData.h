#pragma once
// The reply of "/event/getAll".
#include "services/BaseParseData.h"
#include "services/EventInfoData.h"
#include "services/ReplyFields.h"

#include <vector>

namespace KivFramework::Server {

class EventAllData : public BaseParseData {
public:
    std::vector<EventInfoData> data;

    static const ReplyFields<EventAllData>& Fields();
};

inline const ReplyFields<EventAllData>& EventAllData::Fields() {
    static const ReplyFields<EventAllData> table{KIV_BASE_REPLY_FIELDS(EventAllData),
                                                 RF("data", &EventAllData::data)};
    return table;
}

}  // namespace KivFramework::Server
