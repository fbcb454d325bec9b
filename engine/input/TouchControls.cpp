#include "engine/input/TouchControls.h"

#include "engine/input/ButtonStates.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualButton.h"
#include "engine/input/VirtualStick.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace engine {
namespace {

struct State {
    ButtonStates<std::string> buttons;
    std::map<std::string, float, std::less<>> axes;
    std::vector<std::pair<std::string, float>> pendingAxes;
    std::vector<Ref<VirtualButton>> buttonControls;
    std::vector<Ref<VirtualStick>> stickControls;
};
State& S() {
    static State s;
    return s;
}

float Clamp(float v) { return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f; }

}  // namespace

float TouchControls::GetAxis(std::string_view name) {
    auto it = S().axes.find(name);
    return it == S().axes.end() ? 0.f : it->second;
}
bool TouchControls::GetButton(std::string_view n) { return S().buttons.Held(n); }
bool TouchControls::GetButtonDown(std::string_view n) { return S().buttons.Down(n); }
bool TouchControls::GetButtonUp(std::string_view n) { return S().buttons.Up(n); }

void TouchControls::QueueButton(std::string_view name, uint64_t holder, bool press, int delay) {
    Input::EnsureHooked();
    if (!name.empty()) S().buttons.Queue(std::string(name), holder, press, delay);
}
bool TouchControls::HeldBy(std::string_view name, uint64_t holder) { return S().buttons.HeldBy(name, holder); }

void TouchControls::PressButton(std::string_view n) { QueueButton(n, 0, true); }
void TouchControls::ReleaseButton(std::string_view n) { QueueButton(n, 0, false); }
void TouchControls::TapButton(std::string_view n) {
    QueueButton(n, 0, true);
    QueueButton(n, 0, false, 1);
}
void TouchControls::SetAxis(std::string_view name, float value) {
    Input::EnsureHooked();
    if (!name.empty()) S().pendingAxes.emplace_back(std::string(name), Clamp(value));
}

VirtualButton* TouchControls::FindButton(std::string_view n) {
    for (auto& b : S().buttonControls)
        if (b && b->buttonName == n) return b.get();
    return nullptr;
}
VirtualStick* TouchControls::FindStick(std::string_view n) {
    for (auto& s : S().stickControls)
        if (s && (s->horizontalAxisName == n || s->verticalAxisName == n)) return s.get();
    return nullptr;
}

void TouchControls::SetAllLocked(bool locked) {
    auto buttons = S().buttonControls;
    for (auto& b : buttons)
        if (b) b->SetLocked(locked);
    auto sticks = S().stickControls;
    for (auto& s : sticks)
        if (s) s->SetLocked(locked);
}

void TouchControls::Register(VirtualButton* b) {
    Input::EnsureHooked();
    Unregister(b);
    S().buttonControls.emplace_back(b);
}
void TouchControls::Register(VirtualStick* s) {
    Input::EnsureHooked();
    Unregister(s);
    S().stickControls.emplace_back(s);
}
void TouchControls::Unregister(const void* c) {
    std::erase_if(S().buttonControls, [c](const Ref<VirtualButton>& r) { return !r || r.get() == c; });
    std::erase_if(S().stickControls, [c](const Ref<VirtualStick>& r) { return !r || r.get() == c; });
}

void TouchControls::Apply() {
    State& s = S();
    s.buttons.Apply();
    for (auto& [name, v] : s.pendingAxes) s.axes[name] = v;
    s.pendingAxes.clear();
}

void TouchControls::ReleaseAllNow() {
    State& s = S();
    s.buttons.ReleaseAllNow();
    s.pendingAxes.clear();
    for (auto& [name, v] : s.axes) v = 0.f;
}

void TouchControls::Reset() { S() = State{}; }

}  // namespace engine
