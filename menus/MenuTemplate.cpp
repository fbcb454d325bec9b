/*
 * Builds pieces of UI trees in code: a detached root that the caller owns, and children hung under
 * a given parent. The builders of named children go through Object, which creates, parents and
 * sets the active flag, then add their component and return a non-owning pointer. A screen
 * therefore makes its root first, holds on to the unique_ptr and hangs the rest below it.
 */
#include "menus/MenuTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"

std::unique_ptr<engine::GameObject> MenuTemplate::PopupRoot(const std::string& name, float dim) {
    auto root = engine::ui::CreateDetachedObject(name);
    engine::RectTransform::Of(root.get())->StretchToParent();
    // Black with dim as its alpha: 0 leaves the view clear, the default 0.6 darkens what lies
    // below by 60 percent.
    root->AddComponent<engine::Image>()->color = engine::Color(0.f, 0.f, 0.f, dim);
    return root;
}

engine::GameObject* MenuTemplate::Object(const std::string& name, engine::GameObject* parent, bool active) {
    engine::GameObject* go = engine::ui::CreateObject(name, parent);
    go->SetActive(active);
    return go;
}

engine::Image* MenuTemplate::Image(const std::string& name, engine::GameObject* parent, bool active,
                                   bool takesTouch) {
    auto* image = Object(name, parent, active)->AddComponent<engine::Image>();
    image->raycastTarget = takesTouch;
    return image;
}

engine::Button* MenuTemplate::Button(const std::string& name, engine::GameObject* parent, bool active) {
    engine::GameObject* go = Object(name, parent, active);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

engine::Text* MenuTemplate::Text(const std::string& name, engine::GameObject* parent, bool active) {
    auto* text = Object(name, parent, active)->AddComponent<engine::Text>();
    // Labels take no touch, so one laid over a button does not stand in its way.
    text->raycastTarget = false;
    return text;
}

engine::Localize* MenuTemplate::Localize(engine::Text* text) {
    return text ? text->gameObject()->AddComponent<engine::Localize>() : nullptr;
}

engine::CanvasGroup* MenuTemplate::Group(const std::string& name, engine::GameObject* parent, bool active) {
    engine::GameObject* go = Object(name, parent, active);
    engine::RectTransform::Of(go)->StretchToParent();
    return go->AddComponent<engine::CanvasGroup>();
}

// Only a name and a length are set on each clip, which is enough for code that plays a state by
// name and waits for its length.
engine::Animator* MenuTemplate::Animator(engine::GameObject* on,
                                         std::initializer_list<std::pair<const char*, float>> states) {
    auto controller = std::make_unique<engine::AnimatorController>();
    for (const auto& [name, length] : states) {
        engine::AnimationClip clip;
        clip.name = name;
        clip.length = length;
        controller->clips.push_back(std::move(clip));
    }
    // Called once the clip list is complete, so no state is added after it.
    controller->Build();
    auto* animator = on->AddComponent<engine::Animator>();
    // The animator gets a plain pointer, so ownership goes to a keeper that holds the controller
    // until the reset. Left in the local unique_ptr, it would be freed on return.
    animator->controller = static_cast<engine::AnimatorController*>(engine::ui::KeepUntilReset(std::move(controller)));
    return animator;
}

void MenuTemplate::At(engine::GameObject* go, engine::Vector2 position, engine::Vector2 size) {
    // A null object or one without a rectangle leaves the call without effect.
    engine::RectTransform* rect = go ? engine::RectTransform::Of(go) : nullptr;
    if (!rect) return;
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(position);
}

engine::ParticleSystem* MenuTemplate::Particles(const std::string& name, engine::GameObject* parent) {
    return Object(name, parent)->AddComponent<engine::ParticleSystem>();
}
