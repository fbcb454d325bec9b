#pragma once
// "Popup/CashOfferPopup" (no flow opens it): one cell per cash offer of the table.
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Button;
}

class CashOfferItem;

class CashOfferPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(CashOfferPopup)

    static constexpr std::string_view kIdentifier = "Popup/CashOfferPopup";

    std::vector<engine::Ref<CashOfferItem>> listItem;
    engine::Ref<engine::Button> buttonPopup;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();
};
