/*
 * Ties the player record's reply names to its members, so a reply can be read into the record
 * through one table.
 */
#include "services/UserInfoData.h"

namespace KivFramework::Server {

const ReplyFields<UserInfoData>& UserInfoData::Fields() {
    // Built on the first call and shared by later ones; the macro's entries come before the six
    // named here.
    static const ReplyFields<UserInfoData> table{KIV_BASE_REPLY_FIELDS(UserInfoData),
                                                 RF("avatar", &UserInfoData::avatar),
                                                 RF("name", &UserInfoData::name),
                                                 RF("guild", &UserInfoData::guild),
                                                 RF("hardCurrency", &UserInfoData::hardCurrency),
                                                 RF("softCurrency", &UserInfoData::softCurrency),
                                                 RF("gameEvent", &UserInfoData::gameEvent)};
    return table;
}

}  // namespace KivFramework::Server
