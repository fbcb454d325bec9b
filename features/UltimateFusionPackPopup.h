#pragma once
// "Popup/UltimateFusionPackPopup", from the hub's entry chain: a number of rewarded adverts makes
// every fused hero usable, with three boosters once enough days have passed since the first showing.
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string_view>

namespace engine {
class Button;
class Localize;
}  // namespace engine

class UltimateFusionPackPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(UltimateFusionPackPopup)

    static constexpr std::string_view kIdentifier = "Popup/UltimateFusionPackPopup";
    static constexpr const char* kAdvertItem = "Unlock Ultimate Fusion Pack";

    engine::Ref<engine::Button> buttonAds, buttonClose;
    engine::Ref<engine::GameObject> textSuccessfulObject, mostPopularObject;
    engine::Ref<engine::Localize> paraLocalizeTextAds;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Init(const KivFramework::UI::InitParams& initParams) override;
    void Watch();
    void UpdateCounter();
    // Adverts needed (from the advert rules; at least 1).
    static int Needed();

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    void OnWatched();
};
