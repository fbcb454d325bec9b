/*
 * Builds template objects in layers: MakeObject creates and places a child, and the button, text
 * and icon makers add their components on top of it. Only the root comes back as a unique_ptr that
 * the caller must keep; the other makers return plain pointers into the tree below the parent. The
 * show, text and parameter helpers ignore null, so screens can call them on optional references
 * without checking first.
 */
#include "features/LiveUi.h"

#include "engine/l10n/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"

std::unique_ptr<engine::GameObject> LiveUi::MakeRootObject(const char* name) {
    auto root = engine::ui::CreateDetachedObject(name);
    engine::RectTransform::Of(root.get())->StretchToParent();
    return root;
}

engine::CanvasGroup* LiveUi::MakeHolder(engine::GameObject* parent, const char* name) {
    engine::GameObject* holder = engine::ui::CreateObject(name, parent);
    engine::RectTransform::Of(holder)->StretchToParent();
    auto* group = holder->AddComponent<engine::CanvasGroup>();
    auto* dim = holder->AddComponent<engine::Image>();
    // Black at three-quarters opacity, so the screen below stays faintly visible.
    dim->color = engine::Color(0.f, 0.f, 0.f, 0.75f);
    return group;
}

engine::GameObject* LiveUi::MakeObject(engine::GameObject* parent, std::string name, engine::Vector2 position,
                                       engine::Vector2 size) {
    engine::GameObject* go = engine::ui::CreateObject(std::move(name), parent);
    auto* rect = engine::RectTransform::Of(go);
    // One positive side is enough to apply the whole size: {200, 0} sets a height of 0, while the
    // default {0, 0} leaves the rectangle as it was created.
    if (size.x > 0.f || size.y > 0.f) rect->set_sizeDelta(size);
    rect->set_anchoredPosition(position);
    return go;
}

engine::Button* LiveUi::MakeButton(engine::GameObject* parent, std::string name, engine::Vector2 position,
                                   engine::Vector2 size) {
    engine::GameObject* go = MakeObject(parent, std::move(name), position, size);
    // The image gives the button an area to touch, so its raycastTarget is not switched off as it
    // is for texts and icons.
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

engine::Text* LiveUi::MakeText(engine::GameObject* parent, std::string name, engine::Vector2 position) {
    engine::GameObject* go = MakeObject(parent, std::move(name), position, {200.f, 40.f});
    auto* text = go->AddComponent<engine::Text>();
    // A text lying over a button would otherwise take the touch meant for it.
    text->raycastTarget = false;
    return text;
}

engine::Localize* LiveUi::MakeLabel(engine::GameObject* parent, std::string name, engine::Vector2 position) {
    engine::Text* text = MakeText(parent, std::move(name), position);
    // The component sits on the text's own object, so the Text is still reachable through the
    // returned label's gameObject.
    return text->gameObject()->AddComponent<engine::Localize>();
}

engine::Image* LiveUi::MakeIcon(engine::GameObject* parent, std::string name, engine::Vector2 position) {
    engine::GameObject* go = MakeObject(parent, std::move(name), position, {60.f, 60.f});
    auto* image = go->AddComponent<engine::Image>();
    image->raycastTarget = false;
    return image;
}

void LiveUi::Show(const engine::Component* c, bool shown) {
    if (c) Show(c->gameObject(), shown);
}

void LiveUi::Show(engine::GameObject* go, bool shown) {
    // Compares the object's own flag, not its parents', and skips SetActive when nothing changes,
    // so calling this repeatedly is cheap. An object under a hidden parent still counts as shown.
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

bool LiveUi::Shown(const engine::Component* c) { return c && Shown(c->gameObject()); }

bool LiveUi::Shown(const engine::GameObject* go) { return go && go->activeSelf(); }

void LiveUi::SetText(engine::Text* text, std::string_view value) {
    if (text) text->text = std::string(value);
}

void LiveUi::SetParameter(engine::Localize* label, std::string_view name, std::string_view value) {
    if (label) label->SetParameterValue(name, value, false);
}

std::string LiveUi::Counter(int done, int needed, bool parentheses) {
    // Counter(3, 10) gives "(3/10)", or "3/10" without parentheses. Nothing is clamped, so 12 of
    // 10 reads "(12/10)".
    std::string s = std::to_string(done) + "/" + std::to_string(needed);
    return parentheses ? "(" + s + ")" : s;
}
