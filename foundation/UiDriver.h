#pragma once
// Drives the UI the way a person would, for the automatic player and the tests: it presses
// widgets only when a person could, sends the back key, and runs frames.
//
//   UiDriver::RunUntil([] { return UiDriver::TopScreen() == hub; }, 5.f);
//   UiDriver::Press(hub, "listFighterChoose[1].buttonItem");
//   UiDriver::PressBack();
//
// A field path names a widget by the template fields that lead to it: segments separated by '.',
// each a field name with an optional list index ("listWinBoosterItem[0].buttonOpen"). A segment
// is answered by the current piece's BaseUIComp::UiField; when the piece has no such field, by
// the first object of that name in its tree depth first (the index-th one for "name[index]"),
// so screens whose objects carry their field names need no code. The last segment must reach a
// Selectable (or an object holding one).
//
// A press goes through only when all of these hold, and otherwise changes nothing:
//   - what engine::ui::CanPress checks: the object is active in the hierarchy, the widget enabled
//     and interactable, every canvas group above it interactable, blocking rays and visible, and
//     no later raycast target covers its centre;
//   - the system loading overlay is not showing;
//   - the screen is open and is the top screen (TopScreen), or the widget sits under an
//     overriding Canvas whose sorting order is above the top screen's and every active blocker's;
//   - no active InputBlocker outside the widget's own tree is drawn after the widget.
//
// Frames: by default one engine tick of 1/60 s; the host sets its own frame (which may pace the
// wall clock). Time-outs count unscaled seconds, so a paused game still runs out. Main thread only.
#include "foundation/BaseUIMenu.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Selectable;
}

namespace KivFramework::UI {

class UiDriver {
public:
    static constexpr float kFrameSeconds = 1.f / 60.f;

    // The newest open screen of the highest non-empty layer; nullptr when nothing is open.
    static BaseUIMenu* TopScreen();
    // The open screen with that identifier (the first one, layers upward); nullptr when not open.
    static BaseUIMenu* OpenScreen(std::string_view identifier);

    // The widget a field path names under `screen`; nullptr (with the reason) when there is none.
    static engine::Selectable* Resolve(BaseUIMenu* screen, std::string_view fieldPath, std::string* why = nullptr);
    // Whether a person could press it now; `why` gets the reason when not.
    static bool CanPress(BaseUIMenu* screen, std::string_view fieldPath, std::string* why = nullptr);
    // Presses it (down, up, click) when CanPress; false and nothing done otherwise (logged).
    static bool Press(BaseUIMenu* screen, std::string_view fieldPath);
    // The same on the open screen with that identifier.
    static bool Press(std::string_view identifier, std::string_view fieldPath);
    // The back key for one frame, as a person would press it; false when the UI stack would not
    // route it to a screen (nothing open, the loading overlay, the key lock-out after a key).
    static bool PressBack();

    // Runs frames until `seconds` of unscaled time have passed.
    static void Advance(float seconds);
    // Runs frames until pred() holds (checked before each frame); false when `timeoutSeconds` of
    // unscaled time pass first.
    static bool RunUntil(const std::function<bool()>& pred, float timeoutSeconds);
    // One frame.
    static void Frame();
    // Replaces the frame; an empty function restores the engine tick of kFrameSeconds.
    static void SetFrame(std::function<void()> frame);

    // Why the last refused press or back key was refused ("" after a success).
    static const std::string& LastRefusal();
};

}  // namespace KivFramework::UI
