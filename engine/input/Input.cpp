/*
 * Queues injected key, pointer and focus changes, then applies them together in Update, which the
 * engine hook runs. The getters read what the last Update left. Mouse buttons live in the same
 * table as keys, under their own KeyCodes. Injecting methods call EnsureHooked first, because
 * without the hook nothing would empty the queues.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/ButtonStates.h"
#include "engine/input/TouchControls.h"

#include <optional>
#include <vector>

namespace engine {
namespace {

struct State {
    ButtonStates<KeyCode> keys;
    Vector2 mouse{0.f};
    std::vector<Vector2> pendingMoves;
    // Empty means no request; several requests in one frame leave only the last.
    std::optional<bool> pendingFocus;
};
State& S() {
    static State s;
    return s;
}

bool IsMouse(KeyCode k) { return k == KeyCode::Mouse0 || k == KeyCode::Mouse1 || k == KeyCode::Mouse2; }
// Needs the three mouse KeyCodes to be consecutive and b to be checked with ValidMouse first.
KeyCode MouseKey(int b) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + b); }
bool ValidMouse(int b) { return b >= 0 && b <= 2; }

}  // namespace

void Input::EnsureHooked() {
    // The static initialiser runs once, so repeated calls cannot register the hook twice.
    static const bool once = [] {
        Engine::AddHook(Phase::Input, [] { Input::Update(); }, /*persistent=*/true);
        Engine::AddResetListener([] { Input::Reset(); });
        return true;
    }();
    (void)once;
}

bool Input::GetKey(KeyCode k) { return S().keys.Held(k); }
bool Input::GetKeyDown(KeyCode k) { return S().keys.Down(k); }
bool Input::GetKeyUp(KeyCode k) { return S().keys.Up(k); }
bool Input::anyKey() { return S().keys.AnyHeld([](KeyCode k) { return !IsMouse(k); }); }
bool Input::anyKeyDown() { return S().keys.AnyDown([](KeyCode k) { return !IsMouse(k); }); }

bool Input::GetMouseButton(int b) { return ValidMouse(b) && S().keys.Held(MouseKey(b)); }
bool Input::GetMouseButtonDown(int b) { return ValidMouse(b) && S().keys.Down(MouseKey(b)); }
bool Input::GetMouseButtonUp(int b) { return ValidMouse(b) && S().keys.Up(MouseKey(b)); }
Vector2 Input::mousePosition() { return S().mouse; }
int Input::touchCount() { return GetMouseButton(0) ? 1 : 0; }

bool Input::isFocused() { return Engine::isFocused(); }

void Input::PressKey(KeyCode k) {
    EnsureHooked();
    if (k != KeyCode::None) S().keys.Queue(k, 0, true);
}
void Input::ReleaseKey(KeyCode k) {
    EnsureHooked();
    if (k != KeyCode::None) S().keys.Queue(k, 0, false);
}
void Input::TapKey(KeyCode k) {
    EnsureHooked();
    if (k == KeyCode::None) return;
    S().keys.Queue(k, 0, true);
    // The delay of 1 keeps the release out of the Apply that handles the press, so the key reads
    // as held for one frame.
    S().keys.Queue(k, 0, false, 1);
}

void Input::PressPointer(Vector2 p, int b) {
    EnsureHooked();
    if (!ValidMouse(b)) return;
    S().pendingMoves.push_back(p);
    S().keys.Queue(MouseKey(b), 0, true);
}
void Input::MovePointer(Vector2 p) {
    EnsureHooked();
    S().pendingMoves.push_back(p);
}
void Input::ReleasePointer(int b) {
    EnsureHooked();
    if (ValidMouse(b)) S().keys.Queue(MouseKey(b), 0, false);
}

void Input::SetFocus(bool focused) {
    EnsureHooked();
    S().pendingFocus = focused;
}

void Input::Update() {
    State& s = S();
    s.keys.Apply();
    // Only the last position counts: a press at (1, 1) followed by a move to (5, 5) in one frame
    // is read at (5, 5).
    if (!s.pendingMoves.empty()) {
        s.mouse = s.pendingMoves.back();
        s.pendingMoves.clear();
    }
    TouchControls::Apply();
    if (s.pendingFocus) {
        const bool f = *s.pendingFocus;
        // Cleared before the focus message goes out, so a SetFocus call made by a receiver waits
        // for the next phase.
        s.pendingFocus.reset();
        // Comes after both Apply calls so presses due this frame are released too, and before the
        // message so receivers already see nothing held.
        if (!f) {
            s.keys.ReleaseAllNow();
            TouchControls::ReleaseAllNow();
        }
        if (f != Engine::isFocused()) Engine::SendApplicationFocus(f);
    }
}

void Input::Reset() {
    S() = State{};
    TouchControls::Reset();
}

}  // namespace engine
