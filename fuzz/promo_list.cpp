// The cross-promotion list ("across_promo") over any text: the reader stays total and size-capped,
// and every cache name it derives is a plain file name (no separators, no "..") or empty.
#include "engine/core/Debug.h"
#include "services/KivPromoManager.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetLevel(engine::LogLevel::Off);
        return true;
    }();
    (void)quiet;
    using KivFramework::Promo::KivPromoManager;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto list = KivPromoManager::ParsePromoList(text);
    if (list && list->size() > KivPromoManager::kMaxPromotions) std::abort();
    // The text itself as a URL, and every URL of the list.
    std::vector<std::string> urls{std::string(text)};
    if (list)
        for (const auto& p : *list) {
            urls.push_back(p.videoUrl);
            urls.push_back(p.imageUrl);
        }
    for (const std::string& url : urls) {
        const std::string name = KivPromoManager::SlotName(url);
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name.find("..") != std::string::npos)
            std::abort();
        (void)KivPromoManager::NameHash(name);
    }
    return 0;
}
