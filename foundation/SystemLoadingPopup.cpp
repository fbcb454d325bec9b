/*
 * Builds a loading overlay in code, then animates its text. Start creates the backdrop and the
 * label and keeps the label in mWaitText. Update rewrites that label from the unscaled clock each
 * frame, and OnCloned remaps the reference for a copy.
 */
#include "foundation/SystemLoadingPopup.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"

#include <algorithm>
#include <cmath>

namespace KivFramework::UI {

std::string SystemLoadingPopup::WaitTextAt(float unscaledTime) {
    float t = std::fmod(unscaledTime, 3.f);
    // Written as a negated test because NaN fails every comparison, so t < 0 would let it through.
    if (!(t >= 0.f)) t = 0.f;  // negative or NaN clocks show no dots
    std::string s = "Loading.";
    // 4.5 s wraps to 1.5, which adds one dot and one blank; the length stays at ten characters.
    s += t >= 1.f ? '.' : ' ';
    s += t >= 2.f ? '.' : ' ';
    return s;
}

void SystemLoadingPopup::Start() {
    _UILayer = eUILayer::AlwaysOnTop;
    // A repeated Start must not add a second backdrop and label.
    if (built_) return;
    built_ = true;

    engine::GameObject* bg = engine::ui::CreateObject("Background", gameObject());
    auto* bgRect = engine::RectTransform::Of(bg);
    bgRect->localPosition = engine::Vector3(0.f);
    bgRect->localScale = engine::Vector3(1.f, 1.f, 0.f);
    bgRect->StretchToParent();
    bg->AddComponent<engine::Image>()->color = engine::Color(0.f, 0.f, 0.f, 0.75f);

    engine::GameObject* label = engine::ui::CreateObject("WaitText", gameObject());
    auto* labelRect = engine::RectTransform::Of(label);
    labelRect->localPosition = engine::Vector3(0.f);
    labelRect->localScale = engine::Vector3(1.f);
    auto* text = label->AddComponent<engine::Text>();
    text->color = engine::Color::white();
    text->alignment = engine::TextAnchor::MiddleCenter;
    engine::RectTransform* uiRoot = CanvasManager::UIRectTrans();
    if (CanvasManager::UICanvas() && uiRoot) {
        const engine::Vector2 rootSize = uiRoot->size();
        const float longer = std::max(rootSize.x, rootSize.y);
        const float shorter = std::min(rootSize.x, rootSize.y);
        // Roots of 1920 by 1080 and 1080 by 1920 both give a label 1920 wide and 54 high.
        labelRect->set_sizeDelta(engine::Vector2(longer, shorter * 0.05f));
        text->fontSize = 80;
        text->resizeTextForBestFit = true;
    } else {
        text->fontSize = 60;
        text->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    }
    text->text = "Loading...";
    mWaitText = text;
}

void SystemLoadingPopup::OnCloned(const engine::CloneMap& map) { mWaitText.Remap(map); }

void SystemLoadingPopup::Update() {
    // Repeated each frame so that siblings added later do not end up after it.
    transform()->SetAsLastSibling();
    if (engine::Text* text = mWaitText.get()) text->text = WaitTextAt(engine::Time::unscaledTime());
}

}  // namespace KivFramework::UI
