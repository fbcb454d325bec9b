#pragma once
// Building blocks of the live features' code-built templates: a popup root with its screen
// component, a dimmed holder, buttons, labels and plain objects placed so that a person could press
// every button (distinct centres, labels and icons never catch touches), and the re-pointing of a
// screen's references after the UI stack copies its template.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "foundation/eUILayer.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Localize;
class Text;
}  // namespace engine

class LiveUi {
public:
    // A detached, full-screen root named `name` carrying the screen component T on `layer`.
    template <typename T>
    static T* MakeRoot(std::unique_ptr<engine::GameObject>& root, const char* name,
                       KivFramework::UI::eUILayer layer = KivFramework::UI::eUILayer::Popup) {
        root = MakeRootObject(name);
        T* screen = root->AddComponent<T>();
        screen->_UILayer = layer;
        return screen;
    }
    static std::unique_ptr<engine::GameObject> MakeRootObject(const char* name);
    // A full-screen canvas group with a dim backdrop that takes the touches meant for the screens
    // below.
    static engine::CanvasGroup* MakeHolder(engine::GameObject* parent, const char* name = "Holder");
    // A plain object; `size` 0 keeps the default rectangle.
    static engine::GameObject* MakeObject(engine::GameObject* parent, std::string name,
                                          engine::Vector2 position = {}, engine::Vector2 size = {});
    static engine::Button* MakeButton(engine::GameObject* parent, std::string name, engine::Vector2 position,
                                      engine::Vector2 size = {120.f, 70.f});
    static engine::Text* MakeText(engine::GameObject* parent, std::string name, engine::Vector2 position = {});
    // A text with a localisation component (terms and parameters such as "number").
    static engine::Localize* MakeLabel(engine::GameObject* parent, std::string name, engine::Vector2 position = {});
    // An icon that never catches touches.
    static engine::Image* MakeIcon(engine::GameObject* parent, std::string name, engine::Vector2 position = {});

    template <typename... R>
    static void Remap(const engine::CloneMap& map, R&... refs) {
        (refs.Remap(map), ...);
    }

    // Shows or hides the object of a component (nothing for none).
    static void Show(const engine::Component* c, bool shown);
    static void Show(engine::GameObject* go, bool shown);
    static bool Shown(const engine::Component* c);
    static bool Shown(const engine::GameObject* go);
    static void SetText(engine::Text* text, std::string_view value);
    static void SetParameter(engine::Localize* label, std::string_view name, std::string_view value);
    // "({0}/{1})" and "{0}/{1}" counters.
    static std::string Counter(int done, int needed, bool parentheses = true);
};
