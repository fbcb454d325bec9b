#pragma once
// The older two-track season event ("Popup/EventSeasonPopup"): the token track and the advert
// track, each a row of reward cells claimed through the event reward popup. No flow opens it; the
// event reward popup refreshes it when it exists. The developer switch that skips adverts on its
// tracks is wired only in developer builds.
#include "foundation/BaseUIMenu.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class EventGroupItem;

class EventSeasonPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(EventSeasonPopup)

    static constexpr std::string_view kIdentifier = "Popup/EventSeasonPopup";

    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<engine::GameObject> topBar;
    engine::Ref<engine::Button> BackButton, BgButton;
    std::vector<engine::Ref<EventGroupItem>> EventGroupList;
    engine::Ref<engine::GameObject> topBackgroundNormalObject, topBackgroundNoelObject;
    engine::Ref<engine::Image> imageBackground;
    engine::Ref<engine::GameObject> cheatObject;
    engine::Ref<engine::Button> buttonShowAds;
    engine::Ref<engine::Text> textButtonShowAds;
    std::function<void()> mNextAction;
    engine::Ref<KivFramework::UI::BaseUIMenu> parentMenu;
    bool showAds = true;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Init(const KivFramework::UI::InitParams& initParams) override;
    void HandleSafeChoice() override { Back(); }

    // Refreshes both tracks (on the next frame when asked).
    void UpdateEventUI(bool waitNextFrame);
    void HideAllInfoBoxes();
    void Back();
    void ToggleShowAds();

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();
};
