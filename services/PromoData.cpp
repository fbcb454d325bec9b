/*
 * Maps a promotion's settings to JSON and decodes its downloaded image on request. The file path
 * is not in the table, so it must be set separately before GetImageTexture can load anything.
 */
#include "services/PromoData.h"

#include "engine/media/ImageConversion.h"
#include "engine/prefs/Files.h"

namespace KivFramework::Promo {

const engine::FieldTable<PromoData>& PromoData::Fields() {
    using engine::F;
    static const engine::FieldTable<PromoData> t{
        F("game_name", &PromoData::game_name), F("location", &PromoData::location),
        F("max_stage", &PromoData::max_stage), F("width", &PromoData::width),
        F("height", &PromoData::height),       F("videoUrl", &PromoData::videoUrl),
        F("imageUrl", &PromoData::imageUrl),   F("promoUrl", &PromoData::promoUrl),
    };
    return t;
}

engine::Texture* PromoData::GetImageTexture(bool cache) {
    // A kept texture is returned even when `cache` is false, and a later change of
    // ImageFileDownloaded does not replace it.
    if (engine::Texture* cached = mImageTexture.get()) return cached;
    if (ImageFileDownloaded.empty()) return nullptr;
    std::string bytes;
    if (!engine::Files::ReadAllBytes(ImageFileDownloaded, bytes)) return nullptr;
    engine::Texture* texture = engine::ImageConversion::LoadImage(bytes, ImageFileDownloaded);
    // Without `cache` nothing is remembered, so the next call reads and decodes the file again.
    if (cache) mImageTexture = texture;
    return texture;
}

}  // namespace KivFramework::Promo
