/*
 * Maps a pack's members to their JSON names and teaches the JSON layer to handle reward records
 * held by shared pointer. The codec stands before the field table because a specialisation must be
 * declared before the first use that instantiates it. JSON carries each record's content but not
 * the sharing, so one record held by two packs is read back as two.
 */
#include "services/PackageInfo.h"

namespace engine {

// Shared reward records read and written as plain records.
template <>
struct JsonCodec<std::shared_ptr<KivFramework::IAP::RewardInfo>> {
    using R = KivFramework::IAP::RewardInfo;
    static void Write(const std::shared_ptr<R>& v, Json& out) {
        if (v) JsonCodec<R>::Write(*v, out);
        else out = nullptr;
    }
    // Fills a new record and then swaps the pointer, so other holders of the old record see no
    // change. Afterwards `v` is not null, even if errors were added to `errs`.
    static void Read(std::shared_ptr<R>& v, const Json& j, const std::string& path, ReadErrors& errs) {
        auto r = std::make_shared<R>();
        JsonCodec<R>::Read(*r, j, path, errs);
        v = std::move(r);
    }
    static bool FromText(std::shared_ptr<R>& v, std::string_view text) {
        auto r = std::make_shared<R>();
        // On failure `v` keeps the record it had.
        if (!JsonCodec<R>::FromText(*r, text)) return false;
        v = std::move(r);
        return true;
    }
};

}  // namespace engine

namespace KivFramework::IAP {

const engine::FieldTable<PackageInfo>& PackageInfo::Fields() {
    using engine::F;
    static const engine::FieldTable<PackageInfo> t{
        F("PackageName", &PackageInfo::PackageName),
        F("PackageIdentifier", &PackageInfo::PackageIdentifier),
        F("Icon", &PackageInfo::Icon),
        F("CustomIcon", &PackageInfo::CustomIcon),
        F("Type", &PackageInfo::Type),
        F("Title", &PackageInfo::Title),
        F("Description", &PackageInfo::Description),
        F("Price", &PackageInfo::Price),
        F("Currency", &PackageInfo::Currency),
        F("Rewards", &PackageInfo::Rewards),
    };
    return t;
}

}  // namespace KivFramework::IAP
