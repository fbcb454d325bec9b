#pragma once
// The on-screen control package: named axes ("Horizontal", "Vertical") and named buttons ("ATK",
// "BLOCK", ...) with pressed-this-frame, held and released-this-frame, fed by the virtual sticks
// and buttons of the touch rig (VirtualStick, VirtualButton) or scripted directly. Like Input,
// every change takes effect at the next frame's input phase.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class VirtualButton;
class VirtualStick;

class TouchControls {
public:
    // A button or axis name resolved once: reads through it skip the name look-up. A handle stays
    // valid for the process (names are never forgotten, Reset included).
    struct Handle {
        int index = -1;
        bool valid() const { return index >= 0; }
    };
    static Handle Button(std::string_view name);
    static Handle Axis(std::string_view name);

    // In [-1, 1]; 0 for an axis nobody set.
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxis(Handle axis);
    static bool GetButton(Handle button);
    static bool GetButtonDown(Handle button);
    static bool GetButtonUp(Handle button);

    // The scripted source, below the controls: ignores visibility and locks.
    static void PressButton(std::string_view name);
    static void ReleaseButton(std::string_view name);
    // Down at the next frame, up at the one after.
    static void TapButton(std::string_view name);
    static void SetAxis(std::string_view name, float value);

    // The enabled control with that button or axis name, or nullptr.
    static VirtualButton* FindButton(std::string_view buttonName);
    static VirtualStick* FindStick(std::string_view axisName);
    // Locks (or unlocks) every enabled control.
    static void SetAllLocked(bool locked);

    // Internal: controls queue through these with their own holder id.
    static void QueueButton(std::string_view name, uint64_t holder, bool press, int delay = 0);
    static bool HeldBy(std::string_view name, uint64_t holder);
    static void Register(VirtualButton* b);
    static void Register(VirtualStick* s);
    static void Unregister(const void* control);

    // The input phase (run by Input::Update).
    static void Apply();
    // Focus lost: every button released and every axis centred at once.
    static void ReleaseAllNow();
    static void Reset();
};

}  // namespace engine
