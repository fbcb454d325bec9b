// Backend replies are outside input: every record reader must take any bytes without crashing,
// hanging or throwing, and the user record must come out whole or not at all.
#include "services/EventAllData.h"
#include "services/EventRewardClaim.h"
#include "services/GameplayInfo.h"
#include "services/GuildData.h"
#include "services/GuildJoinData.h"
#include "services/GuildMembersData.h"
#include "services/GuildStatisticsData.h"
#include "services/LeaderboardData.h"
#include "services/LeaderboardPositionData.h"
#include "services/LeaderboardScoreData.h"
#include "services/LoginData.h"
#include "services/PostEndData.h"
#include "services/PostPlayData.h"
#include "services/ServerJson.h"
#include "services/UserInfoData.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace KivFramework::Server;

namespace {
// Tries the same text both as one record and as a list of records, since a reader has to cope with
// a reply of the wrong shape. An empty result counts as a refusal and is fine; a parsed one is
// touched so that its contents are really used.
template <typename T>
void Read(std::string_view text) {
    if (auto r = ServerJson::ReadObject<T>(text)) (void)r->IsSuccess();
    if (auto a = ServerJson::ReadArray<T>(text)) (void)a->size();
}
}  // namespace

// There is no try block, so an exception from any reader leaves this function and ends the run as
// a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Read<BaseParseData>(text);
    Read<UserInfoData>(text);
    Read<LeaderboardData>(text);
    Read<LeaderboardPositionData>(text);
    Read<LeaderboardScoreData>(text);
    Read<GuildData>(text);
    Read<GuildMembersData>(text);
    Read<GuildJoinData>(text);
    Read<GuildStatisticsData>(text);
    Read<GameplayInfo>(text);
    Read<PostPlayData>(text);
    Read<PostEndData>(text);
    Read<EventAllData>(text);
    Read<EventRewardClaim>(text);
    // Login and event info are read as single objects only, because their date conversions need
    // checking as well as their parsing.
    if (auto login = ServerJson::ReadObject<LoginData>(text)) {
        const KivFramework::DateTime t = login->timeNow();
        // Whatever time the reply holds, the converted value must not fall before the earliest one
        // UtcDateTime can represent.
        if (t < KivFramework::UtcDateTime::MinValue()) std::abort();
    }
    if (auto ev = ServerJson::ReadObject<EventInfoData>(text)) {
        (void)ev->OpenDate();
        (void)ev->StartDate();
        (void)ev->EndDate();
    }
    return 0;
}
