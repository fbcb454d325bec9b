// The interrupt-advert setting ("interrupt_start": show level;stop level;seconds away) over any
// text. The reader must stay total: no crash, no throw, and a finite time threshold whatever the
// text.
#include "state/GameManager.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GameManager* manager = new GameManager();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    manager->GetDataShowAdsInterrup(text);
    if (!std::isfinite(manager->TimePauseApplicationShowAdsInterrup())) std::abort();
    // Reading the default afterwards always restores the default fields.
    manager->GetDataShowAdsInterrup("0;-1;30");
    if (manager->LevelShowAdsInterrup() != 0 || manager->LevelStopShowAdsInterrup() != -1 ||
        manager->TimePauseApplicationShowAdsInterrup() != 30.f)
        std::abort();
    return 0;
}
