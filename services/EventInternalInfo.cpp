/*
 * Maps the "scoreRule" array to the rule list; this nested object has no base reply fields.
 */
#include "services/EventInternalInfo.h"

namespace KivFramework::Server {

const ReplyFields<EventInternalInfo>& EventInternalInfo::Fields() {
    static const ReplyFields<EventInternalInfo> table{RF("scoreRule", &EventInternalInfo::scoreRule)};
    return table;
}

}  // namespace KivFramework::Server
