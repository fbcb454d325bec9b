#pragma once
// The reply of "/register".
#include "services/BaseParseData.h"
#include "services/RecordTime.h"
#include "services/ReplyFields.h"
#include "services/UserInfoData.h"

#include <memory>
#include <string>

namespace KivFramework::Server {

class LoginData : public BaseParseData {
public:
    std::string token;
    std::shared_ptr<UserInfoData> userInfor;

    // The server's time: `now` milliseconds after 1970-01-01 UTC, read invariant; the earliest date
    // when `now` is absent or not a number.
    DateTime timeNow() const { return TimeFromText(now); }

    static const ReplyFields<LoginData>& Fields();

protected:
    std::string now;
};

inline const ReplyFields<LoginData>& LoginData::Fields() {
    static const ReplyFields<LoginData> table{
        KIV_BASE_REPLY_FIELDS(LoginData), RF("token", &LoginData::token),
        RF("userInfor", &LoginData::userInfor), RFLenientText<LoginData>("now", &LoginData::now)};
    return table;
}

}  // namespace KivFramework::Server
