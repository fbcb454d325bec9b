/*
 * Maps the "data" array to the event list, next to the fields each reply inherits from
 * BaseParseData.
 */
#include "services/EventAllData.h"

namespace KivFramework::Server {

const ReplyFields<EventAllData>& EventAllData::Fields() {
    static const ReplyFields<EventAllData> table{KIV_BASE_REPLY_FIELDS(EventAllData),
                                                 RF("data", &EventAllData::data)};
    return table;
}

}  // namespace KivFramework::Server
