#include "services/PromoData.h"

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

}  // namespace KivFramework::Promo
