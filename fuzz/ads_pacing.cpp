// The advert pacing settings over any text: "ads_inter_order" ({"start":[...],"step":[...]}) and
// the segment fields of "segment_ads_is" / "segment_ads_rv". The readers stay total, a table has
// unique starts, and choosing a tier and counting opportunities with any table never crashes.
#include "services/GameAds.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto table = GameAds::ParseAdsInterOrder(text)) {
        std::set<int> starts;
        for (const auto& [start, step] : *table)
            if (!starts.insert(start).second) std::abort();
        GameAds::listAdsInterOder = *table;
        for (int value : {INT_MIN, -1, 0, 1, 3, 10, 1000, INT_MAX}) {
            GameAds::GetLevelStartAndStepShowAdsInter(value);
            (void)GameAds::IsMultiple(value, GameAds::stepShowAdsInter);
        }
    }
    for (size_t fields : {3u, 4u})
        if (GameAds::ParseSegment(text, fields).size() != fields) std::abort();
    return 0;
}
