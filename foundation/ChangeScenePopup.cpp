/*
 * Puts a black screen-filling overlay on the UI stack and takes it away again, at once or after a
 * fade. The static calls find the open overlay by asking CanvasManager each time, so calling them
 * while it is closed does nothing. Show pushes the template that RegisterPrefab must have
 * registered before. Init then resets opacity, because an earlier Hide may have left a fade
 * running or the alpha at 0.
 */
#include "foundation/ChangeScenePopup.h"

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiTweens.h"
#include "foundation/CanvasManager.h"

#include <string>

using KivFramework::UI::BaseUIMenu;
using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::InitParams;

ChangeScenePopup* ChangeScenePopup::OpenInstance() {
    // Asks the UI stack rather than reading popupChangeScene, which still points at an overlay
    // after it closed.
    return dynamic_cast<ChangeScenePopup*>(CanvasManager::IsSpecificUIShown(kIdentifier));
}

engine::Routine ChangeScenePopup::Show() {
    // With the overlay already up, the caller goes on at once, without the 0.3 s wait.
    if (CanvasManager::IsSpecificUIShown(kIdentifier)) co_return;
    CanvasManager::Push(kIdentifier);
    co_await engine::WaitForSeconds(kShowWait);
}

engine::Routine ChangeScenePopup::Hide() {
    ChangeScenePopup* open = OpenInstance();
    if (!open) co_return;
    engine::CanvasGroup* group = open->alphaGroup.get();
    if (!group) {
        // Nothing to fade: close it now rather than leave it up for good.
        open->Pop();
        co_return;
    }
    // The fade outlives this call, so the callback holds a Ref and pops only if the overlay still
    // exists when the 0.15 s are over.
    engine::Ref<ChangeScenePopup> self(open);
    engine::DOFade(group, 0.f, kHideFade).OnComplete([self] {
        if (ChangeScenePopup* p = self.get()) p->Pop();
    });
    co_return;
}

void ChangeScenePopup::HidePopup() {
    if (ChangeScenePopup* open = OpenInstance()) open->Pop();
}

void ChangeScenePopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    if (engine::CanvasGroup* group = alphaGroup.get()) {
        // Must come before the alpha is set: a fade left running would go on lowering it and
        // finally pop the overlay.
        engine::Tween::KillTarget(group, false);
        group->set_alpha(1.f);
    }
    popupChangeScene = this;
}

void ChangeScenePopup::Pop() { BaseUIMenu::Pop(); }

// Points the clone at its own canvas group; otherwise its fade would act on the template's.
void ChangeScenePopup::OnCloned(const engine::CloneMap& map) { alphaGroup.Remap(map); }

std::unique_ptr<engine::GameObject> ChangeScenePopup::CreatePrefab() {
    auto root = engine::ui::CreateDetachedObject("ChangeScenePopup");
    engine::RectTransform::Of(root.get())->StretchToParent();
    auto* popup = root->AddComponent<ChangeScenePopup>();
    popup->_UILayer = eUILayer::AlwaysOnTop;
    // The group sits on the root, above the backdrop, so fading this one alpha fades the whole
    // overlay.
    popup->alphaGroup = root->AddComponent<engine::CanvasGroup>();

    engine::GameObject* backdrop = engine::ui::CreateObject("Background", root.get());
    engine::RectTransform::Of(backdrop)->StretchToParent();
    auto* image = backdrop->AddComponent<engine::Image>();
    image->color = engine::Color(0.f, 0.f, 0.f, 1.f);
    image->raycastTarget = true;
    return root;
}

void ChangeScenePopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &ChangeScenePopup::CreatePrefab); }
