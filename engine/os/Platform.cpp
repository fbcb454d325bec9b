#include "engine/os/Platform.h"

#include "engine/core/AsciiText.h"
#include "engine/core/Debug.h"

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
State& S() {
    static State s;
    return s;
}
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
}  // namespace

PlatformFacts& Platform::Facts() { return S().facts; }

void Platform::Reset() { S() = State{}; }

NetworkReachability Platform::internetReachability() {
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
const AlertRequest* Platform::CurrentAlert() { return S().alerts.empty() ? nullptr : &S().alerts.front(); }
void Platform::AnswerAlert(bool positive) {
    if (S().alerts.empty()) return;
    auto a = std::move(S().alerts.front());
    S().alerts.erase(S().alerts.begin());
    if (a.callback) a.callback(positive);
}

void Platform::SetAlternateIconName(const std::string& name) { S().facts.alternateIconName = name; }

void Platform::Vibrate() { ++S().vibrations; }
int Platform::VibrationCount() { return S().vibrations; }

}  // namespace engine
