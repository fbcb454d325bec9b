#pragma once
// Pressing widgets the way a person could. ui::Press refuses, with one log line saying why, when
//   - the widget is missing, or its object is not active in the hierarchy;
//   - the widget component is disabled, or not interactable;
//   - a canvas group above it (up to and including one that ignores its parents) is not
//     interactable, does not block raycasts (so a touch passes through), or has alpha 0;
//   - a canvas above it is disabled (nothing is drawn);
//   - its centre is off the screen;
//   - it is covered: some raycast-target graphic outside the widget's own subtree that is drawn
//     after it (a later sibling branch, or a canvas with a higher sorting order; see Raycaster.h)
//     contains the widget's centre.
// Otherwise it taps the widget's object at its centre (down, up, click), which for a Button
// invokes onClick, flips a Toggle, focuses an InputField.
#include "engine/core/GameObject.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class Selectable;
}

namespace engine::ui {

// Whether a person could press `s` now; `why` (optional) gets the reason when not.
bool CanPress(const Selectable* s, std::string* why = nullptr);
bool Press(Selectable* s);
// The first Button on an object named `name` in `root`'s tree (root included, inactive objects
// too, depth first).
Button* FindButton(const GameObject* root, std::string_view name);
// FindButton, then Press; refuses (logged) when there is no such button.
bool Press(const GameObject* root, std::string_view buttonName);

}  // namespace engine::ui
