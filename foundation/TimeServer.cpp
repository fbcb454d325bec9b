#include "foundation/TimeServer.h"

#include "engine/core/Time.h"

namespace KivFramework {

void TimeServer::Update() {
    // Nothing in this game sets mIsServerTime; the field follows the clock when something does.
    if (!mIsServerTime) return;
    _CurrentDateTime = Utility::GetCurrentTime() +
                       std::chrono::duration_cast<DateTime::duration>(
                           std::chrono::duration<double>(engine::Time::unscaledDeltaTime()));
}

}  // namespace KivFramework
