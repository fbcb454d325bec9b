#pragma once
// The opaque full-screen overlay that hides the picture while the scene changes or an
// interstitial advert is about to show ("Popup/ChangeScenePopup"). It lies on the AlwaysOnTop
// layer, so a menu push does not close it, and its backdrop takes every touch while it is open.
//
//   co_await ChangeScenePopup::Show();                    // up and opaque, 0.3 s of game time later
//   owner->StartCoroutine(ChangeScenePopup::Hide());      // 0.15 s fade, then closed
//   ChangeScenePopup::HidePopup();                        // closed at once
//
// The template is registered by RegisterPrefab (the game scene does it once).
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string_view>

namespace engine {
class CanvasGroup;
}

class ChangeScenePopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(ChangeScenePopup)

    static constexpr std::string_view kIdentifier = "Popup/ChangeScenePopup";
    static constexpr float kShowWait = 0.3f;     // game seconds Show waits after the push
    static constexpr float kHideFade = 0.15f;    // game seconds of the fade-out

    // Covers the whole overlay; its alpha is the overlay's opacity.
    engine::Ref<engine::CanvasGroup> alphaGroup;
    // The instance opened last; it keeps pointing there after that instance closed.
    static inline engine::Ref<KivFramework::UI::BaseUIMenu> popupChangeScene;

    // Unless the overlay is open: pushes it and waits 0.3 s of game time.
    static engine::Routine Show();
    // When the overlay is open: fades it out over 0.15 s and then closes it. Ends at once, without
    // waiting for the fade.
    static engine::Routine Hide();
    // When the overlay is open: closes it at once, without a fade.
    static void HidePopup();

    // Fully opaque, and recorded in popupChangeScene. A fade of an earlier Hide is dropped, so it
    // cannot close the overlay opened again.
    void Init(const KivFramework::UI::InitParams& initParams) override;
    void Pop() override;
    void OnCloned(const engine::CloneMap& map) override;

    // The open overlay; nullptr when it is closed.
    static ChangeScenePopup* OpenInstance();

    // The template: a full-screen black backdrop under a canvas group, on the AlwaysOnTop layer.
    static std::unique_ptr<engine::GameObject> CreatePrefab();
    // Registers the template under "UI/Popup/ChangeScenePopup" unless a recipe is there already.
    static void RegisterPrefab();
};
