// The "ads" record's load over any text: SetData either refuses the text (the save system then
// falls back) or reads it, never crashes, keeps one entry per credit name, and what it writes back
// loads again unchanged.
#include "engine/core/Debug.h"
#include "engine/core/Json.h"
#include "services/AdsManager.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetLevel(engine::LogLevel::Off);
        return true;
    }();
    (void)quiet;
    KivFramework::Ads::AdsManager m;
    try {
        m.SetData(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        if (m.Record()) std::abort();
        return 0;
    }
    if (!m.Record()) std::abort();
    std::set<std::string> names;
    for (const auto& [name, _] : m.Record()->TotalOfferwallCreditRewarded)
        if (!names.insert(name).second) std::abort();
    if (!names.count("Credits")) std::abort();

    const std::string written = engine::DumpJson(m.GetData());
    KivFramework::Ads::AdsManager again;
    again.SetData(written);
    if (engine::DumpJson(again.GetData()) != written) std::abort();
    return 0;
}
