#pragma once
// "Popup/BattlePassUnlockVipPopup": the VIP pass for rewarded adverts, with its counter; the
// refuse button shows after 3 s.
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string_view>

namespace engine {
class Button;
class Localize;
}  // namespace engine

class BattlePassUnlockVipPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(BattlePassUnlockVipPopup)

    static constexpr std::string_view kIdentifier = "Popup/BattlePassUnlockVipPopup";

    engine::Ref<engine::Button> buttonUnlockByAds;
    engine::Ref<engine::Localize> paraLocalizeAdsAmount;
    engine::Ref<engine::Button> buttonNoThank;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Init(const KivFramework::UI::InitParams& initParams) override;
    void Watch();
    void UpdateCounter();

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();
};
