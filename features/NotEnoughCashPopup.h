#pragma once
// "Popup/NotEnoughCashPopup": opened wherever a cash price cannot be paid; every watched advert
// gives 10 cash and the popup stays open for another. The refuse button shows after 3 s.
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string_view>

namespace engine {
class Button;
}

class NotEnoughCashPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(NotEnoughCashPopup)

    static constexpr std::string_view kIdentifier = "Popup/NotEnoughCashPopup";
    static constexpr const char* kAdvertItem = "Add Cash";
    static constexpr float kDelayRefuse = 3.f;

    engine::Ref<engine::Button> buttonAds, buttonNoThank;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Init(const KivFramework::UI::InitParams& initParams) override;
    void Watch();
    void Refuse();

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();
};
