#pragma once
// "Popup/RemoveAdsPopup" (no flow opens it): two offers that skip the next battles' interstitials
// after 3 and 5 rewarded adverts; the second also gives 50 cash and a skin, while its time window
// lasts (never set, so it is over).
#include "engine/tasks/Routine.h"
#include "foundation/BaseUIMenu.h"
#include "foundation/DateTime.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Localize;
class Text;
}  // namespace engine

class RemoveAdsPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(RemoveAdsPopup)

    static constexpr std::string_view kIdentifier = "Popup/RemoveAdsPopup";

    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<engine::Button> ButtonNoThanks;
    engine::Ref<engine::Text> TextNoThanks;
    engine::Ref<engine::Localize> localizeTextNoThanks;
    engine::Ref<engine::Button> ButtonWatchOffer1;
    engine::Ref<engine::Text> TextWatchOffer1;
    engine::Ref<engine::GameObject> ButtonActivated1;
    engine::Ref<engine::Localize> localParaTextWatchOffer1;
    engine::Ref<engine::GameObject> OfferContainer2;
    engine::Ref<engine::Text> TextTimeOffer2;
    engine::Ref<engine::Button> ButtonWatchOffer2;
    engine::Ref<engine::Text> TextWatchOffer2;
    engine::Ref<engine::GameObject> ButtonActivated2;
    engine::Ref<engine::Localize> localParaTextWatchOffer2;
    std::vector<std::string> offerNameList;
    KivFramework::DateTime endTimeOffer2{};
    double remainingTimeOffer2 = 0.0;
    std::function<void()> mNextAction;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Init(const KivFramework::UI::InitParams& initParams) override;
    void HandleSafeChoice() override;
    void WatchOffer(int offer);
    void Refuse();

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    void UpdateOffer(int offer);
    void GrantOffer2();
    engine::Routine CRCountDownOffer2();
};
