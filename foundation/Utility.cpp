/*
 * Collects helpers for time, device identity, folders, connectivity, text, numbers, launch speeds
 * and UI objects. Most are plain functions of their arguments or of the platform. The device id,
 * save path, version number and last connectivity result are cached in file-level variables. The
 * functions that fill these caches call ListenForReset first, so that a fresh engine does not see
 * values of the one before.
 */
#include "foundation/Utility.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/os/Platform.h"
#include "engine/prefs/Files.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace KivFramework {
namespace {

// Initial values of the cached state; a fresh engine starts from these again.
int sVersionNumber = -1;
// Empty means not worked out yet; the same holds for the save path.
std::string sDeviceUDID;
std::string sSavePath;
bool sLastInternetState = true;
// Far enough before time zero that the first DelayHasInternet call sees a long gap and asks the
// platform.
double sLastInternetCheckTime = -999.0;

constexpr const char* kDeviceIdKey = "didu";
// Seconds from 0001-01-01 to 1970-01-01 (719162 days).
constexpr double kSecondsFromYearOneToEpoch = 62135596800.0;
// Upper limit of 1048576 bytes for reading the CPU information.
constexpr size_t kCpuInfoMaxBytes = 1u << 20;

// Two digits at least, with the sign in front ("-05").
std::string Pad2(long long v) {
    // The sign is added by hand because a width of two would count it: -5 would come out as "-5".
    if (v < 0) return "-" + fmt::format("{:02}", -v);
    return fmt::format("{:02}", v);
}

// The result points into the caller's text, so it has to be copied if it must outlive that text.
std::string_view TrimWhite(std::string_view t) {
    auto white = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!t.empty() && white(t.front())) t.remove_prefix(1);
    while (!t.empty() && white(t.back())) t.remove_suffix(1);
    return t;
}

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// The flag is not part of the reset: the listener stays registered for the whole process and must
// not be added twice.
void Utility::ListenForReset() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    engine::Engine::AddResetListener([] {
        sVersionNumber = -1;
        sDeviceUDID.clear();
        sSavePath.clear();
        sLastInternetState = true;
        sLastInternetCheckTime = -999.0;
    });
}

// ---- Clock ----

DateTime Utility::GetCurrentTime() { return ToDateTime(engine::Clock::UtcNow()); }

// Rounds down to midnight UTC; floor goes to the earlier day even for times before 1970, where a
// plain cast would go to the later one.
DateTime Utility::GetCurrentDate() { return std::chrono::floor<std::chrono::days>(GetCurrentTime()); }

// Moves the Unix-based count to one that starts at year 1. At this size a double resolves steps of
// about 8 microseconds.
double Utility::GetCurrentTimeSecond() {
    const auto since = std::chrono::duration<double>(GetCurrentTime().time_since_epoch()).count();
    return since + kSecondsFromYearOneToEpoch;
}

double Utility::GetCurrentTimeMillisecond() { return GetCurrentTimeSecond() * 1000.0; }

DateTime Utility::FromEpochTime(long long sec) {
    using namespace std::chrono;
    // The clock counts in a fine unit; keep far dates inside its range instead of overflowing.
    constexpr long long kMax = duration_cast<seconds>(DateTime::duration::max()).count() - 1;
    // Both limits sit one second inside the clock's range, so the conversion after the clamp
    // cannot overflow.
    constexpr long long kMin = duration_cast<seconds>(DateTime::duration::min()).count() + 1;
    sec = std::clamp(sec, kMin, kMax);
    return DateTime(duration_cast<DateTime::duration>(seconds(sec)));
}

// The cast drops the fraction towards zero, so half a second before 1970 gives 0 and not -1.
long long Utility::ToEpochTime(DateTime time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::string Utility::TimeFormat(float time) {
    long long t = 0;
    // NaN and infinity can't be converted to an integer; they leave t at 0 and show as "00:00:00".
    if (std::isfinite(time)) {
        // Rounded up, so a countdown shows zero only once it has run out: 59.2 becomes 60 and
        // prints "00:01:00".
        const double c = std::ceil(static_cast<double>(time));
        // Below 2^53, so the limit is exact as a double and fits a long long.
        constexpr double kLimit = 9.0e15;
        t = static_cast<long long>(std::clamp(c, -kLimit, kLimit));
    }
    // Hours are not cut at 24 and may take more than two digits: 360000 seconds print as
    // "100:00:00".
    const long long hours = t / 3600;
    const long long minutes = (t % 3600) / 60;
    const long long seconds = t % 60;
    return Pad2(hours) + ":" + Pad2(minutes) + ":" + Pad2(seconds);
}

// ---- Device id and folders ----

std::string Utility::GetUDID() {
    // The id is looked for in the cache, the preferences, their backup and the advertising id, in
    // that order, before a new one is made. It must stay the same between runs because the save
    // files depend on it.
    ListenForReset();
    if (!sDeviceUDID.empty()) return sDeviceUDID;
    std::string id = engine::PlayerPrefs::GetString(kDeviceIdKey, "");
    // A damaged id (not text, or empty) would make every save file unreadable: the preference
    // backup may still hold it.
    if (id.empty() && engine::PlayerPrefs::HasKey(kDeviceIdKey) && engine::PlayerPrefs::RestoreFromBackup(kDeviceIdKey)) {
        id = engine::PlayerPrefs::GetString(kDeviceIdKey, "");
        if (!id.empty()) engine::Debug::LogError("Utility: the device id was damaged; restored from the preference backup");
    }
    if (id.empty()) {
        id = GetAndroidAdvertiserId();
        // Without an advertising id the save file could not be scrambled: make one up, once.
        if (id.empty()) id = engine::Platform::NewDeviceId();
        // Stored and saved at once, so the next start reads this id and does not make another.
        engine::PlayerPrefs::SetString(kDeviceIdKey, id);
        engine::PlayerPrefs::Save();
    }
    sDeviceUDID = id;
    return sDeviceUDID;
}

std::string Utility::GetAndroidAdvertiserId() {
    // A failure of any kind becomes an empty string, which GetUDID takes as the signal to make up
    // an id.
    try {
        return engine::Platform::AdvertisingId();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Utility: no advertising id: ") + e.what());
    } catch (...) {
        engine::Debug::LogWarning("Utility: no advertising id");
    }
    return "";
}

std::string Utility::GetSavePath() {
    ListenForReset();
    if (!sSavePath.empty()) return sSavePath;
    const std::string folder = engine::Platform::persistentDataPath();
    // A folder that can't be created is logged, but the path is still cached and returned, so
    // callers meet the failure when they use it.
    if (!engine::Files::DirectoryExists(folder) && !engine::Files::CreateDirectories(folder))
        engine::Debug::LogError("Utility: the persistent data folder could not be created");
    sSavePath = folder + "/";
    return sSavePath;
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b", a trailing separator adds an empty piece,
// and empty text gives one empty piece.
std::vector<std::string> Utility::Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        out.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

std::optional<std::string> Utility::GetUrlFilename(std::string_view url) {
    // The query goes first, since it may contain slashes: "dir/pic.png?v=1/2" gives "pic.png" and
    // not "2". Text without a slash gives nullopt, and text ending in a slash gives an empty name.
    const size_t q = url.find('?');
    if (q != std::string_view::npos) url = url.substr(0, q);
    const size_t slash = url.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    return std::string(url.substr(slash + 1));
}

// ---- Network ----

bool Utility::HasInternet() {
    return engine::Platform::internetReachability() != engine::NetworkReachability::NotReachable;
}

// Puts the cache back to its starting values, so the next DelayHasInternet asks the platform
// without waiting for the interval.
void Utility::ForgetInternetCheck() {
    sLastInternetState = true;
    sLastInternetCheckTime = -999.0;
}

bool Utility::DelayHasInternet() {
    ListenForReset();
    const double now = engine::Time::unscaledTimeAsDouble();
    // The absolute difference also triggers a new check when the clock has jumped back, as after
    // an engine restart; otherwise the old result could stand for a long time.
    if (std::fabs(now - sLastInternetCheckTime) >= kInternetCheckInterval) {
        sLastInternetCheckTime = now;
        sLastInternetState = HasInternet();
    }
    return sLastInternetState;
}

std::vector<std::string> Utility::GetLocalIPAddress() {
    std::vector<std::string> out;
    for (const auto& a : engine::Platform::Facts().localIPv4) {
        in_addr parsed{};
        // inet_pton returns 1 only for well-formed dotted IPv4 text, so other entries are dropped;
        // the parsed value itself is not used.
        if (inet_pton(AF_INET, a.c_str(), &parsed) == 1) out.push_back(a);
    }
    return out;
}

std::string Utility::GetCountryCode() {
    try {
        return engine::Platform::LocaleCountry();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Utility: no locale country: ") + e.what());
    } catch (...) {
        engine::Debug::LogWarning("Utility: no locale country");
    }
    return "";
}

// ---- Delayed call ----

engine::Routine Utility::CRDelayFunction(float time, std::function<void()> callback) {
    // Both parameters are taken by value, so the coroutine's frame keeps them alive across the
    // wait, after the caller's own variables are gone.
    co_await engine::WaitForSeconds(time);
    if (callback) callback();
}

// ---- Device facts ----

HardwareInfo Utility::GetHardwareInfo() {
    HardwareInfo info;
    info.soc = GetSoCInfo();
    info.gpu = engine::Platform::Facts().graphicsDeviceName;
    info.ram = engine::Platform::Facts().systemMemorySize;
    return info;
}

// Returns the value of the first line containing "Hardware"; when the file can't be read or has no
// such line, the device name stands in. The file is read again on each call.
std::string Utility::GetSoCInfo() {
    const auto& facts = engine::Platform::Facts();
    std::string text;
    if (!engine::Files::ReadAllBytes(facts.cpuInfoPath, text, kCpuInfoMaxBytes)) {
        engine::Debug::LogError("Utility: the CPU information could not be read");
        return facts.deviceName;
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        // After a last line without a newline this passes the end of the text, which ends the
        // loop.
        start = end + 1;
        if (line.find("Hardware") == std::string_view::npos) continue;
        // In this order: spaces, the word, then ":".
        std::string s;
        // Spaces inside the value go too: "Hardware", a tab, then ": Foo Bar 9" ends as "FooBar9",
        // with the tab removed by the final trim.
        for (char c : line)
            if (c != ' ') s += c;
        std::string noWord;
        for (size_t i = 0; i < s.size();) {
            if (s.compare(i, 8, "Hardware") == 0) i += 8;
            else noWord += s[i++];
        }
        std::erase(noWord, ':');
        return std::string(TrimWhite(noWord));
    }
    return facts.deviceName;
}

// ---- Arrays and numbers ----

float Utility::Lerp(float value1, float value2, float amount) { return value1 + (value2 - value1) * amount; }

// Rounds to fractNum decimals: 1.25 with 1 gives 12.5, which rounds to the even 12 and returns
// 1.2. A negative fractNum rounds to tens, hundreds and so on.
float Utility::NormalizeFloat(float value, int fractNum) {
    const float scale = std::pow(10.f, static_cast<float>(fractNum));
    const float product = value * scale;
    // With extreme digit counts the scale becomes 0 or infinite; the value is then returned
    // unrounded rather than as NaN.
    if (!std::isfinite(product) || !std::isfinite(scale) || scale == 0.f) return value;
    // nearbyint rounds halves to even in the default rounding mode.
    double r = std::nearbyint(static_cast<double>(product));
    // Converting a double outside the int range is undefined, so it is limited first; large
    // products therefore stop at the int limits.
    r = std::clamp(r, static_cast<double>(std::numeric_limits<int>::min()),
                   static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<float>(static_cast<int>(r)) / scale;
}

// Reads the version parts from the right with weights 1, 10, 100: "1.2.3" gives 3 + 20 + 100 =
// 123, and "1.12.3" gives 3 + 120 + 100 = 223. The result is cached, with -1 meaning not worked
// out yet.
int Utility::GetVersionNumber() {
    ListenForReset();
    if (sVersionNumber >= 0) return sVersionNumber;
    const std::string& version = engine::Platform::Facts().appVersion;
    std::vector<std::string_view> parts;
    std::string_view rest(version);
    for (;;) {
        size_t dot = rest.find('.');
        parts.push_back(rest.substr(0, dot));
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    long long total = 0, mult = 1;
    bool bad = false;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        long long n = 0;
        std::string_view p = TrimWhite(*it);
        // Nine digits at most keep a part within int. A bad part counts as 0 but still uses up its
        // weight, so "1.x.3" gives 103.
        if (p.empty() || p.size() > 9 || !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            bad = true;
        } else {
            for (char c : p) n = n * 10 + (c - '0');
        }
        total += n * mult;
        // The total stops at the int maximum, so the cast at the end can't wrap into a negative
        // number.
        if (total > std::numeric_limits<int>::max()) {
            total = std::numeric_limits<int>::max();
            break;
        }
        if (mult > std::numeric_limits<int>::max()) break;
        mult *= 10;
    }
    if (bad) engine::Debug::LogWarning("Utility: the app version has a part that is not a number");
    sVersionNumber = static_cast<int>(total);
    return sVersionNumber;
}

// ---- Geometry ----

namespace {
float UnsignedAngle(const engine::Vector3& a, const engine::Vector3& b) {
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    // Written as a negation so that NaN is caught too; vectors of almost no length have no
    // direction and give 0.
    if (!(denom >= 1e-15f)) return 0.f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(a, b) / denom, -1.f, 1.f);
    return std::acos(cosine) * engine::math::Rad2Deg;
}
}  // namespace

// Measured about the up axis: from (0,0,1) to (1,0,0) is +90 degrees, and the other way round is
// -90.
float Utility::AngleInDeg(const engine::Vector3& vec1, const engine::Vector3& vec2) {
    return SignedAngleBetween(vec1, vec2, engine::Vector3(0.f, 1.f, 0.f));
}

float Utility::SignedAngleBetween(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& n) {
    const float angle = UnsignedAngle(a, b);
    // The sign tells on which side of n the cross product lies; when it is perpendicular to n or
    // zero, the angle stays positive.
    return glm::dot(n, glm::cross(a, b)) < 0.f ? -angle : angle;
}

// Gives the launch velocity that reaches endPoint at the given elevation in degrees. For a target
// 10 away at the same height, 45 degrees and gravity 10, denom is 10, the speed is sqrt(10 * 100 /
// 10) = 10, and the result is about 7.07 along and 7.07 up.
engine::Vector3 Utility::TrajectoryForce(const engine::Vector3& startPoint, const engine::Vector3& endPoint,
                                         float angle, float gravityMagnitude) {
    const engine::Vector3 d = endPoint - startPoint;
    const engine::Vector3 horizontal(d.x, 0.f, d.z);
    const float dist = glm::length(horizontal);
    const float theta = angle * engine::math::Deg2Rad;
    const float c = std::cos(theta), s = std::sin(theta);
    // From y = x tan(theta) - g x^2 / (2 v^2 cos^2(theta)) through (dist, d.y).
    const float denom = 2.f * c * c * (dist * std::tan(theta) - d.y);
    // A denom of 0 or less means the target lies on or above the line of aim, which no speed can
    // reach. The negated tests also catch NaN, and a zero vector reports that there is no
    // solution.
    if (!Finite(d) || !(dist > 1e-6f) || !(c > 1e-6f) || !(gravityMagnitude > 0.f) || !(denom > 0.f))
        return engine::Vector3(0.f);
    const float v = std::sqrt(gravityMagnitude * dist * dist / denom);
    if (!std::isfinite(v)) return engine::Vector3(0.f);
    return (horizontal / dist) * (v * c) + engine::Vector3(0.f, v * s, 0.f);
}

// With z at 0 the horizontal part is x alone, so the 3D solution stays in the plane and keeps the
// direction of x.
engine::Vector2 Utility::TrajectoryForce(const engine::Vector2& startPoint, const engine::Vector2& endPoint,
                                         float angle, float gravityMagnitude) {
    const engine::Vector3 v = TrajectoryForce(engine::Vector3(startPoint.x, startPoint.y, 0.f),
                                              engine::Vector3(endPoint.x, endPoint.y, 0.f), angle, gravityMagnitude);
    return engine::Vector2(v.x, v.y);
}

// ---- Objects ----

void Utility::CopyRectTransform(const engine::RectTransform* from, engine::RectTransform* to) {
    // Anchors, anchored position and size delta are what gets copied; the pivot, rotation and
    // scale of the target are not set here.
    if (!from || !to || from == to) return;
    to->set_anchors(from->anchorMin(), from->anchorMax());
    to->set_anchoredPosition(from->anchoredPosition());
    to->set_sizeDelta(from->sizeDelta());
}

bool Utility::IsTemplate(const engine::GameObject* obj) {
    if (!obj) return false;
    // The scene is read only after IsInScene holds. An object whose scene has no root objects
    // counts as a template as well.
    return !obj->IsInScene() || obj->scene()->rootCount() == 0;
}

}  // namespace KivFramework
