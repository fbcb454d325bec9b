#pragma once
// Building blocks of the code-built templates of the match screens: plain objects, images that
// take no touch unless asked, buttons, labels with their localisation, fade groups, and animators
// whose controller holds the template's state names (so playing one is never an unknown state).
#include "engine/core/GameObject.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class Localize;
class ParticleSystem;
class Text;
}  // namespace engine

class MenuTemplate {
public:
    // A full-screen root with a dimming backdrop that takes touches, so nothing under it is pressed.
    static std::unique_ptr<engine::GameObject> PopupRoot(const std::string& name, float dim = 0.6f);
    static engine::GameObject* Object(const std::string& name, engine::GameObject* parent, bool active = true);
    static engine::Image* Image(const std::string& name, engine::GameObject* parent, bool active = true,
                                bool takesTouch = false);
    // A button with its own image.
    static engine::Button* Button(const std::string& name, engine::GameObject* parent, bool active = true);
    static engine::Text* Text(const std::string& name, engine::GameObject* parent, bool active = true);
    static engine::Localize* Localize(engine::Text* text);
    // A fade group stretched over the parent.
    static engine::CanvasGroup* Group(const std::string& name, engine::GameObject* parent, bool active = true);
    // An animator on `on` whose states are the given (name, length) pairs, none looping.
    static engine::Animator* Animator(engine::GameObject* on,
                                      std::initializer_list<std::pair<const char*, float>> states);
    // Places an object's rectangle at `position` (from its parent's centre) with `size`.
    static void At(engine::GameObject* go, engine::Vector2 position, engine::Vector2 size = {200.f, 90.f});
    template <typename C>
    static void At(C* component, engine::Vector2 position, engine::Vector2 size = {200.f, 90.f}) {
        if (component) At(component->gameObject(), position, size);
    }
    static engine::ParticleSystem* Particles(const std::string& name, engine::GameObject* parent);
};
