// The purchase catalogue over any text: read as the framework configuration (a bad pack is dropped
// alone, nothing throws), or else as one product id per line, and grouped. Every id gets a group
// key that is the id itself or its first four "."-separated parts.
#include "engine/core/Debug.h"
#include "engine/core/Json.h"
#include "services/FrameworkGlobalConfig.h"
#include "services/IAPManager.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

size_t Parts(std::string_view id) {
    size_t n = 1;
    for (char c : id) n += c == '.';
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetLevel(engine::LogLevel::Off);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> ids;
    if (const auto j = engine::ParseJson(text, 1u << 20, 32)) {
        std::vector<std::string> problems;
        const auto config = KivFramework::FrameworkGlobalConfig::Read(*j, problems);
        if (!config) return 0;
        for (const auto& pack : config->IAPConfig().Data) ids.push_back(pack.PackageIdentifier.android);
    } else {
        size_t start = 0;
        while (start <= text.size() && ids.size() < 64) {
            const size_t end = std::min(text.find('\n', start), text.size());
            ids.emplace_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    const std::vector<std::string> keys = KivFramework::IAP::IAPManager::GroupKeys(ids);
    if (keys.size() != ids.size()) std::abort();
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string& key = keys[i];
        if (key == ids[i]) continue;
        // A variant's key is its first four parts.
        if (ids[i].compare(0, key.size(), key) != 0 || ids[i][key.size()] != '.' || Parts(key) != 4) std::abort();
    }
    return 0;
}
