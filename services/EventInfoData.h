#pragma once
// A server event: the reply of "/event/getInfor" and the elements of EventAllData.
#include "services/BaseParseData.h"
#include "services/EventInternalInfo.h"
#include "services/EventRewardData.h"
#include "services/RecordTime.h"
#include "services/ReplyFields.h"

#include <memory>
#include <string>
#include <vector>

namespace KivFramework::Server {

class EventInfoData : public BaseParseData {
public:
    // Guild events carry "guild" in `eventType`; `leaderboard` names the event's leaderboard.
    std::string eventId;
    std::string eventType;
    std::vector<std::string> conditionJoin;
    std::vector<EventRewardData> rewrard;
    std::shared_ptr<EventInternalInfo> infor;
    std::string leaderboard;
    std::vector<std::string> iapOffer;

    // The three dates are milliseconds after 1970-01-01 UTC, read invariant; the earliest date when
    // absent or not a number.
    DateTime OpenDate() const { return TimeFromText(openDate); }
    DateTime StartDate() const { return TimeFromText(startDate); }
    DateTime EndDate() const { return TimeFromText(endDate); }

    static const ReplyFields<EventInfoData>& Fields();

protected:
    std::string openDate;
    std::string startDate;
    std::string endDate;
};

}  // namespace KivFramework::Server
