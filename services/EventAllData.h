/*
 * Collects events as whole EventInfoData values; each element is itself a BaseParseData and so
 * carries its own base reply fields.
 */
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

}  // namespace KivFramework::Server
