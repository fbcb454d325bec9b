/*
 * Stands in for the operating system with one in-memory state that callers fill and read back.
 * Links, alerts, vibrations and reachability queries are recorded there, while device ids come
 * from a file or the random device and IPv4 addresses from the system. Facts() hands out a mutable
 * reference, so a change made through it shows in later calls. Nothing here takes a lock, so calls
 * from several threads must not overlap.
 */
#include "engine/os/Platform.h"

#include "engine/core/AsciiText.h"
#include "engine/core/Debug.h"
#include "engine/core/Json.h"
#include "engine/prefs/Files.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>
#include <stdexcept>

namespace engine {
namespace {
struct State {
    PlatformFacts facts;
    int reachQueries = 0;
    std::vector<std::string> urls;
    std::vector<AlertRequest> alerts;
    int vibrations = 0;
};
// Built on first use, so code that runs during static initialisation can already reach it.
State& S() {
    static State s;
    return s;
}
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
}  // namespace

PlatformFacts& Platform::Facts() { return S().facts; }

std::string Platform::NewDeviceId() {
    std::random_device rd;
    uint8_t b[16];
    for (int i = 0; i < 16; i += 4) {
        uint32_t r = rd();
        // Each 32-bit draw fills four bytes, lowest byte first, so four draws make the 16.
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(r >> (8 * k));
    }
    // Keeps the low half of the byte and forces the high one: 0xAB becomes 0x4B, so the third
    // group starts with '4'.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string out;
    char hex[3];
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        std::snprintf(hex, sizeof(hex), "%02x", b[i]);
        out += hex;
    }
    return out;
}

bool Platform::AdoptDeviceIds(const std::string& folder) {
    static constexpr const char* kKeys[] = {"deviceUniqueIdentifier", "vendorId", "advertisingId"};
    PlatformFacts& f = Facts();
    // Same order as kKeys: the loops below pair key and field by index.
    std::string* ids[] = {&f.deviceUniqueIdentifier, &f.vendorId, &f.advertisingId};
    const std::string file = (std::filesystem::path(folder) / "device.json").string();
    std::string text;
    if (Files::Exists(file)) {
        const auto j = Files::ReadAllBytes(file, text, 4096) ? ParseJson(text) : std::nullopt;
        // All or nothing: one missing, empty or non-string id rejects the file. No field is
        // assigned until all three have passed, so old and new ids never mix.
        bool whole = j && j->is_object();
        for (const char* key : kKeys) {
            if (!whole) break;
            auto it = j->find(key);
            whole = it != j->end() && it->is_string() && !it->get<std::string>().empty();
        }
        if (whole) {
            for (size_t i = 0; i < std::size(kKeys); ++i) *ids[i] = (*j)[kKeys[i]].get<std::string>();
            return true;
        }
        Debug::LogWarning("Platform: " + file + " cannot be read; this folder gets new device ids");
    }
    Json out = Json::object();
    // The facts are filled before the write is tried, which is why the ids hold for this run even
    // when it fails.
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        *ids[i] = NewDeviceId();
        out[kKeys[i]] = *ids[i];
    }
    if (Files::WriteAllBytesAtomic(file, DumpJson(out))) return true;
    Debug::LogWarning("Platform: " + file + " cannot be written; the device ids hold for this run only");
    return false;
}

std::vector<std::string> Platform::SystemIPv4Addresses() {
    std::vector<std::string> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is tested before its
        // family is read.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN];
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text))) out.emplace_back(text);
    }
    // The entries of the list belong to it and go with it; out holds copies of the text.
    freeifaddrs(list);
    return out;
}

// Assigns into the existing object, so a reference from Facts() stays valid but now shows the
// defaults. Counters, recorded links and waiting alerts are dropped, and their callbacks are not
// run.
void Platform::Reset() { S() = State{}; }

NetworkReachability Platform::internetReachability() {
    // Only this getter counts; reading the field through Facts() leaves the number alone.
    ++S().reachQueries;
    return S().facts.reachability;
}

int Platform::ReachabilityQueries() { return S().reachQueries; }

std::string Platform::AdvertisingId() {
    if (S().facts.advertisingIdFails) throw std::runtime_error("advertising id service unavailable");
    return S().facts.advertisingId;
}

std::string Platform::LocaleCountry() {
    if (S().facts.localeCountryFails) throw std::runtime_error("locale unavailable");
    return S().facts.localeCountry;
}

bool Platform::OpenURL(const std::string& url) {
    const std::string lower = AsciiText::ToLower(std::string_view(url).substr(0, 10));
    if (!StartsWith(lower, "http://") && !StartsWith(lower, "https://") && !StartsWith(lower, "mailto:")) {
        Debug::LogWarning("OpenURL refused a link of another scheme");
        return false;
    }
    S().urls.push_back(url);
    return true;
}

const std::vector<std::string>& Platform::OpenedUrls() { return S().urls; }

void Platform::ShowAlert(AlertRequest request) { S().alerts.push_back(std::move(request)); }
bool Platform::HasAlert() { return !S().alerts.empty(); }
// Alerts are answered oldest first. The pointer leads into the vector, so use it before the next
// ShowAlert, AnswerAlert or Reset.
const AlertRequest* Platform::CurrentAlert() { return S().alerts.empty() ? nullptr : &S().alerts.front(); }
void Platform::AnswerAlert(bool positive) {
    if (S().alerts.empty()) return;
    // The alert leaves the queue before its callback runs, so the callback may show or answer
    // another alert without touching a moved element.
    auto a = std::move(S().alerts.front());
    S().alerts.erase(S().alerts.begin());
    if (a.callback) a.callback(positive);
}

void Platform::SetAlternateIconName(const std::string& name) { S().facts.alternateIconName = name; }

void Platform::Vibrate() { ++S().vibrations; }
int Platform::VibrationCount() { return S().vibrations; }

}  // namespace engine
