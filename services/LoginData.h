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

}  // namespace KivFramework::Server
