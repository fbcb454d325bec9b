#pragma once
// The tournament search's booster purchase popup ("Popup/BoosterFindingPopup"), pushed by a player
// slot with one parameter: the booster types (std::vector<int>) to offer. It is sized for one to
// three offers (any other count gives it the size (1, 1)), lets one offer at random play its
// attention animation, and closes 0.4 s after the last offer is bought.
#include "engine/math/Math.h"
#include "engine/tasks/Routine.h"
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class HorizontalLayoutGroup;
class RectTransform;
}  // namespace engine

class BoosterFindingItem;

class BoosterFindingPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(BoosterFindingPopup)

    static constexpr std::string_view kIdentifier = "Popup/BoosterFindingPopup";

    // Set on the template.
    engine::Ref<engine::RectTransform> rectPopup;
    engine::Ref<engine::Button> buttonClose;
    std::vector<engine::Ref<BoosterFindingItem>> boosterItems;
    engine::Ref<engine::HorizontalLayoutGroup> horizontalLayoutGroup;
    engine::Ref<engine::RectTransform> rectContent;
    // State of the current opening.
    std::vector<int> listIndexBooster;
    int numberBooster = 0;
    std::vector<int> listBoosterItemShow;

    // The popup's size for a number of offers.
    static engine::Vector2 SizeFor(int offers);

    void Init(const KivFramework::UI::InitParams& initParams) override;
    void Pop() override;
    // After a purchase.
    void UpdateAfterPurchase();
    // One frame later the offers are laid out again.
    void UpdateLayout();

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    void SetUpOffers();
    void RunRandomAttention();
    engine::Routine CRLayoutNextFrame();
    engine::Routine CRCloseSoon();
};
