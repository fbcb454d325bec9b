/*
 * Maps the keys of one event to its members, for an event that is a reply itself as well as for
 * one inside a list.
 */
#include "services/EventInfoData.h"

namespace KivFramework::Server {

const ReplyFields<EventInfoData>& EventInfoData::Fields() {
    // The quoted names are the keys looked up, so "rewrard" and "infor" must keep this spelling.
    // The dates are protected, which a table built inside a member function may still name.
    static const ReplyFields<EventInfoData> table{
        KIV_BASE_REPLY_FIELDS(EventInfoData),
        RF("eventId", &EventInfoData::eventId),
        RF("eventType", &EventInfoData::eventType),
        RF("conditionJoin", &EventInfoData::conditionJoin),
        RF("rewrard", &EventInfoData::rewrard),
        RF("infor", &EventInfoData::infor),
        RFLenientText<EventInfoData>("openDate", &EventInfoData::openDate),
        RFLenientText<EventInfoData>("startDate", &EventInfoData::startDate),
        RFLenientText<EventInfoData>("endDate", &EventInfoData::endDate),
        RF("leaderboard", &EventInfoData::leaderboard),
        RF("iapOffer", &EventInfoData::iapOffer)};
    return table;
}

}  // namespace KivFramework::Server
