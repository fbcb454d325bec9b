#pragma once
// The clock the daily reward asks for the server time: the device's UTC clock. It must be placed in
// the game scene; its creation handler only registers it.
#include "foundation/ManualSingletonComponent.h"
#include "foundation/Utility.h"

#include <string>
#include <vector>

namespace KivFramework {

enum class TimeTypeFormat { Second = 0, Tick = 1, FileTime = 2 };

struct TimerServerFormat {
    std::string ServerURL;
    std::string TimeField;
    TimeTypeFormat SecondTypeFormat = TimeTypeFormat::Second;
};

class TimeServer : public ManualSingletonComponent<TimeServer> {
    ENGINE_COMPONENT(TimeServer)

    // Configured in the scene; no server is built in.
    std::vector<TimerServerFormat> mServerInfo;
    int mCurrentServerIndex = 0;
    bool mIsTimeUpdated = false;
    double mOffsetTime = 0.0;
    bool mIsServerTime = false;
    DateTime mBeginDefaultTime = DateTime::min();  // never set: the earliest date
    DateTime _CurrentDateTime{};

    bool IsServerTime() const { return true; }
    DateTime CurrentDateTime() const { return Utility::GetCurrentTime(); }

    void Awake() override { ManualSingletonComponent<TimeServer>::Awake(); }
    void Update() override;
};

}  // namespace KivFramework
