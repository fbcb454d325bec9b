#pragma once
// Keys, the pointer and the application focus, per frame. Tests and the host inject input; an
// injected change takes effect at the input phase of the next frame, and the state read during a
// frame (and after it, until the next frame) is that frame's. Losing the focus releases every key,
// the pointer and every on-screen control at that input phase.
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Keys only: a touch or a mouse button is no key here, so a tap never counts as a key press.
    static bool anyKey();
    static bool anyKeyDown();

    // Mouse button 0 is the primary pointer (a touch).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static int touchCount();  // 1 while the primary pointer is down

    // The application has the input focus (as the engine reports it).
    static bool isFocused();

    // Injection; every change applies at the next frame's input phase.
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Down at the next frame, up at the one after.
    static void TapKey(KeyCode key);
    static void PressPointer(Vector2 screenPos, int button = 0);
    static void MovePointer(Vector2 screenPos);
    static void ReleasePointer(int button = 0);
    // Sent to every behaviour (OnApplicationFocus) at the next input phase.
    static void SetFocus(bool focused);

    // The input phase (registered as a persistent engine hook on first use).
    static void Update();
    static void Reset();

    // Registers the hook and the reset listener once.
    static void EnsureHooked();
};

}  // namespace engine
