#pragma once
// "Popup/PackPopup" (no flow opens it): a hero pack of the hub; its "Character" rewards unlock once
// its rewarded adverts are watched ("FREE" when one advert is enough).
#include "data/PackMergeRecord.h"
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string_view>

namespace engine {
class Button;
class Image;
class Localize;
}  // namespace engine

class PackPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(PackPopup)

    static constexpr std::string_view kIdentifier = "Popup/PackPopup";

    engine::Ref<engine::Localize> localizeNamePack;
    engine::Ref<engine::Image> imagePack;
    engine::Ref<engine::Button> buttongAds;
    engine::Ref<engine::Localize> localizeButtonAds, paraLocalButtonAds;
    engine::Ref<engine::Button> buttonNoThank;
    engine::Ref<engine::GameObject> mostPopularObject, discountObject;
    PackMergeRecord dataPack;
    int indexPack = 0;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Init(const KivFramework::UI::InitParams& initParams) override;
    void Watch();

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    void UpdateCounter();
    void OnWatched();
};
