#pragma once
// One cross-promotion from the remote value "across_promo": the screen location it is for, the
// stage from which it may show, its video and image, and its click target ("game:<store id>" or
// "link:<url>"). The downloaded file paths are filled at run time.
#include "engine/core/Json.h"
#include "engine/ui/Texture.h"

#include <string>

namespace KivFramework::Promo {

struct PromoData {
    std::string game_name;
    std::string location;
    int max_stage = 0;
    std::string width;
    std::string height;
    std::string videoUrl;
    std::string imageUrl;
    std::string promoUrl;

    // Full paths of the downloaded files, or empty.
    std::string VideoFileDownloaded;
    std::string ImageFileDownloaded;

    // The downloaded image decoded (kept on the promotion with `cache`), or null.
    engine::Texture* GetImageTexture(bool cache);

    bool IsValid() const { return !promoUrl.empty(); }
    bool operator==(const PromoData& o) const {
        return location == o.location && videoUrl == o.videoUrl && imageUrl == o.imageUrl && promoUrl == o.promoUrl;
    }

    static const engine::FieldTable<PromoData>& Fields();

private:
    engine::Ref<engine::Texture> mImageTexture;
};

}  // namespace KivFramework::Promo
