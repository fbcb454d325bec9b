#pragma once
// The framework's static utilities: the device's UTC clock and countdown text, the device id, the
// save folder, reachability checks throttled to one platform query every 3 s of unscaled time, a
// delayed call, device facts, and small array, number and geometry helpers.
// Main thread only. The cached values belong to one engine run and are forgotten at Engine::Reset.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/tasks/Routine.h"
#include "foundation/DateTime.h"
#include "foundation/HardwareInfo.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class RectTransform;
}

namespace KivFramework {

class Utility {
public:
    // ---- Clock (UTC, from the device clock) ----
    static DateTime GetCurrentTime();
    // Midnight of the current UTC day.
    static DateTime GetCurrentDate();
    // Seconds since 0001-01-01 00:00:00 (not 1970); callers only use differences of two readings.
    static double GetCurrentTimeSecond();
    static double GetCurrentTimeMillisecond();
    // 1970-01-01 00:00:00 UTC plus `sec` seconds (clamped to the clock's range).
    static DateTime FromEpochTime(long long sec);
    // Whole seconds from 1970-01-01 00:00:00 UTC to `time`, truncated toward zero.
    static long long ToEpochTime(DateTime time);
    // The ceiling of `time` in whole seconds as "HH:mm:ss"; hours go past 24 (90061 -> "25:01:01").
    static std::string TimeFormat(float time);

    // ---- Device id and folders ----
    // The id kept under the preference "didu"; on first use the advertising id, or a generated
    // random id when the platform has none. Stable for the life of the install: a "didu" that is
    // not text or empty is first looked for in the preference backup.
    static std::string GetUDID();
    // The platform's advertising id; "" on any failure.
    static std::string GetAndroidAdvertiserId();
    // The persistent data folder followed by "/"; the folder is created when missing.
    static std::string GetSavePath();
    // The file name of a URL: the part after the last "/" of the text before the first "?";
    // nullopt when there is no "/" (an empty URL included).
    static std::optional<std::string> GetUrlFilename(std::string_view url);

    // ---- Network ----
    // Any reachability reported by the platform (says nothing about whether a server answers).
    static bool HasInternet();
    // HasInternet, asked at most once every 3 s of unscaled time (the first call always asks).
    static bool DelayHasInternet();
    // The next DelayHasInternet asks the platform again (after a reachability change).
    static void ForgetInternetCheck();
    static std::vector<std::string> GetLocalIPAddress();
    // The two-letter country of the default locale, or "" when the platform cannot tell.
    static std::string GetCountryCode();

    // ---- Delayed call ----
    // Waits `time` seconds of game time, then calls `callback` when set. Start it on a component of
    // the caller's, so it stops with that component.
    static engine::Routine CRDelayFunction(float time, std::function<void()> callback);

    // ---- Device facts ----
    static HardwareInfo GetHardwareInfo();
    // The "Hardware" line of /proc/cpuinfo without spaces, the word and ":"; the device name when
    // there is none or the file cannot be read.
    static std::string GetSoCInfo();

    // ---- Arrays and numbers ----
    template <typename T>
    static std::vector<T> ResizeArray(const std::vector<T>& input, int length, const T& defaultValue) {
        std::vector<T> out;
        if (length <= 0) return out;
        out.reserve(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i)
            out.push_back(static_cast<size_t>(i) < input.size() ? input[static_cast<size_t>(i)] : defaultValue);
        return out;
    }
    // Without clamping.
    static float Lerp(float value1, float value2, float amount);
    // `value` at `fractNum` decimal places; halves go to the even neighbour.
    static float NormalizeFloat(float value, int fractNum);
    // The app version as a number: parts from the last add x1, x10, x100 ... ("1.2.3" -> 123).
    static int GetVersionNumber();

    // ---- Geometry ----
    // Unsigned angle in degrees, negative when up . (vec1 x vec2) < 0.
    static float AngleInDeg(const engine::Vector3& vec1, const engine::Vector3& vec2);
    // The same angle with the sign of n . (a x b).
    static float SignedAngleBetween(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& n);
    // Launch velocity for a ballistic arc from start to end at `angle` degrees of elevation under
    // gravity of `gravityMagnitude`; zero when that elevation cannot reach the end point.
    static engine::Vector3 TrajectoryForce(const engine::Vector3& startPoint, const engine::Vector3& endPoint,
                                           float angle, float gravityMagnitude);
    static engine::Vector2 TrajectoryForce(const engine::Vector2& startPoint, const engine::Vector2& endPoint,
                                           float angle, float gravityMagnitude);

    // ---- Objects ----
    // Copies the anchors, anchored position and size (sizeDelta) of one UI rectangle to another.
    static void CopyRectTransform(const engine::RectTransform* from, engine::RectTransform* to);
    // True for an object outside every scene (a template).
    static bool IsTemplate(const engine::GameObject* obj);
    // Nothing to open on this platform.
    static void OpenOSSettings() {}

    static constexpr float kInternetCheckInterval = 3.f;  // seconds of unscaled time

private:
    static void ListenForReset();
};

}  // namespace KivFramework
