/*
 * Ties the registration reply's members to their JSON names, with `now` accepted as text or as a
 * bare number.
 */
#include "services/LoginData.h"

namespace KivFramework::Server {

const ReplyFields<LoginData>& LoginData::Fields() {
    static const ReplyFields<LoginData> table{
        KIV_BASE_REPLY_FIELDS(LoginData), RF("token", &LoginData::token),
        RF("userInfor", &LoginData::userInfor), RFLenientText<LoginData>("now", &LoginData::now)};
    return table;
}

}  // namespace KivFramework::Server
