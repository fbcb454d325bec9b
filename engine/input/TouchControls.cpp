/*
 * Keeps named buttons and axes in arrays indexed by interned names. Controls and scripts queue
 * changes, and Apply moves them into the arrays that the getters read. A button is held while its
 * holder list is not empty, so a script, which uses holder 0, and several controls can share it.
 * Enabled controls are also listed, for look-up by name and for locking.
 */
#include "engine/input/TouchControls.h"

#include "engine/core/TextHash.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualButton.h"
#include "engine/input/VirtualStick.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Names become small indexes once; the per-frame state is then plain arrays.
struct Names {
    TextMap<int> index;
    int Intern(std::string_view name) {
        if (auto it = index.find(name); it != index.end()) return it->second;
        // The map's size is the next free index, giving 0, 1, 2 without gaps. This holds only
        // because names are never erased.
        const int i = static_cast<int>(index.size());
        index.emplace(std::string(name), i);
        return i;
    }
    // Gives -1 for an unknown name instead of adding it, so reading a name that was never used
    // does not grow the table.
    int Find(std::string_view name) const {
        auto it = index.find(name);
        return it == index.end() ? -1 : it->second;
    }
};

struct ButtonState {
    // Each id appears at most once, so one release undoes repeated presses by the same holder.
    std::vector<uint64_t> holders;
    bool down = false;
    bool up = false;
};

// A queued change; applied at the next input phase after `delay` more, in the order queued.
struct Pending {
    int button;
    uint64_t holder;
    bool press;
    int delay;
};

struct State {
    // Grows when a change is applied, so a valid handle can lie past the end; readers must check
    // the range.
    std::vector<ButtonState> buttons;  // by button index
    std::vector<float> axes;           // by axis index
    std::vector<Pending> pending, later;
    std::vector<std::pair<int, float>> pendingAxes;
    std::vector<Ref<VirtualButton>> buttonControls;
    std::vector<Ref<VirtualStick>> stickControls;
};

// Kept apart from State so Reset keeps every handle valid.
Names& ButtonNames() {
    static Names n;
    return n;
}
Names& AxisNames() {
    static Names n;
    return n;
}
State& S() {
    static State s;
    return s;
}

// The finite test is needed because std::clamp would pass NaN through. 1.5 becomes 1, and an
// infinity becomes 0.
float Clamp(float v) { return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f; }

// Returns nullptr for index -1 and for a button that has had no change applied; callers read both
// as not held and without edges.
const ButtonState* ButtonAt(int i) {
    const State& s = S();
    return i >= 0 && i < static_cast<int>(s.buttons.size()) ? &s.buttons[static_cast<size_t>(i)] : nullptr;
}

ButtonState& ButtonSlot(int i) {
    State& s = S();
    // Index 3 in an array of two grows it to four. Growing can move the array, so references and
    // pointers from earlier calls must not be kept.
    if (i >= static_cast<int>(s.buttons.size())) s.buttons.resize(static_cast<size_t>(i) + 1);
    return s.buttons[static_cast<size_t>(i)];
}

}  // namespace

// An empty name gives an invalid handle, which reads as a released button.
TouchControls::Handle TouchControls::Button(std::string_view name) {
    return name.empty() ? Handle{} : Handle{ButtonNames().Intern(name)};
}
TouchControls::Handle TouchControls::Axis(std::string_view name) {
    return name.empty() ? Handle{} : Handle{AxisNames().Intern(name)};
}

float TouchControls::GetAxis(Handle a) {
    const State& s = S();
    return a.index >= 0 && a.index < static_cast<int>(s.axes.size()) ? s.axes[static_cast<size_t>(a.index)] : 0.f;
}
bool TouchControls::GetButton(Handle b) {
    const ButtonState* st = ButtonAt(b.index);
    return st && !st->holders.empty();
}
bool TouchControls::GetButtonDown(Handle b) {
    const ButtonState* st = ButtonAt(b.index);
    return st && st->down;
}
bool TouchControls::GetButtonUp(Handle b) {
    const ButtonState* st = ButtonAt(b.index);
    return st && st->up;
}

float TouchControls::GetAxis(std::string_view name) { return GetAxis(Handle{AxisNames().Find(name)}); }
bool TouchControls::GetButton(std::string_view n) { return GetButton(Handle{ButtonNames().Find(n)}); }
bool TouchControls::GetButtonDown(std::string_view n) { return GetButtonDown(Handle{ButtonNames().Find(n)}); }
bool TouchControls::GetButtonUp(std::string_view n) { return GetButtonUp(Handle{ButtonNames().Find(n)}); }

void TouchControls::QueueButton(std::string_view name, uint64_t holder, bool press, int delay) {
    Input::EnsureHooked();
    // The name is resolved here, so Apply works on indexes alone.
    if (!name.empty()) S().pending.push_back(Pending{ButtonNames().Intern(name), holder, press, delay});
}
bool TouchControls::HeldBy(std::string_view name, uint64_t holder) {
    const ButtonState* st = ButtonAt(ButtonNames().Find(name));
    return st && std::find(st->holders.begin(), st->holders.end(), holder) != st->holders.end();
}

void TouchControls::PressButton(std::string_view n) { QueueButton(n, 0, true); }
void TouchControls::ReleaseButton(std::string_view n) { QueueButton(n, 0, false); }
void TouchControls::TapButton(std::string_view n) {
    QueueButton(n, 0, true);
    QueueButton(n, 0, false, 1);
}
void TouchControls::SetAxis(std::string_view name, float value) {
    Input::EnsureHooked();
    // Clamping before queuing keeps every stored axis value within range.
    if (!name.empty()) S().pendingAxes.emplace_back(AxisNames().Intern(name), Clamp(value));
}

// If two controls share a name, the one registered first is returned.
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
    // Walks a copy, so a control that registered or unregistered during SetLocked would not
    // invalidate the loop.
    auto buttons = S().buttonControls;
    for (auto& b : buttons)
        if (b) b->SetLocked(locked);
    auto sticks = S().stickControls;
    for (auto& s : sticks)
        if (s) s->SetLocked(locked);
}

void TouchControls::Register(VirtualButton* b) {
    Input::EnsureHooked();
    // Removing it first keeps a control listed once even if it registers twice.
    Unregister(b);
    S().buttonControls.emplace_back(b);
}
void TouchControls::Register(VirtualStick* s) {
    Input::EnsureHooked();
    Unregister(s);
    S().stickControls.emplace_back(s);
}
// Compares addresses, so pass the control as its own class: a pointer to one of its bases may
// differ and match nothing. Empty references are dropped along the way.
void TouchControls::Unregister(const void* c) {
    std::erase_if(S().buttonControls, [c](const Ref<VirtualButton>& r) { return !r || r.get() == c; });
    std::erase_if(S().stickControls, [c](const Ref<VirtualStick>& r) { return !r || r.get() == c; });
}

void TouchControls::Apply() {
    State& s = S();
    // Edges last for one phase; they are cleared before this phase's changes set new ones.
    for (auto& b : s.buttons) b.down = b.up = false;
    // Two buffers swapped each phase keep their capacity: a steady frame allocates nothing. A
    // press and a release of one button in one phase give both edges with the button not held.
    s.later.clear();
    for (Pending& p : s.pending) {
        // A delay of 1 drops to 0 here and the change moves to later, so it is applied by the next
        // call.
        if (p.delay > 0) {
            --p.delay;
            s.later.push_back(p);
            continue;
        }
        ButtonState& b = ButtonSlot(p.button);
        const bool was = !b.holders.empty();
        if (p.press) {
            if (std::find(b.holders.begin(), b.holders.end(), p.holder) == b.holders.end()) b.holders.push_back(p.holder);
        } else {
            std::erase(b.holders, p.holder);
        }
        // Edges follow the button as a whole: with holders 5 and 7, releasing 5 gives no up edge,
        // and releasing 7 then does.
        const bool now = !b.holders.empty();
        if (now && !was) b.down = true;
        if (!now && was) b.up = true;
    }
    s.pending.swap(s.later);
    s.later.clear();
    // Values are applied in queue order, so 0.3 followed by 0.8 in one frame leaves 0.8.
    for (auto& [axis, v] : s.pendingAxes) {
        if (axis >= static_cast<int>(s.axes.size())) s.axes.resize(static_cast<size_t>(axis) + 1, 0.f);
        s.axes[static_cast<size_t>(axis)] = v;
    }
    s.pendingAxes.clear();
}

void TouchControls::ReleaseAllNow() {
    State& s = S();
    // Dropping the second half of a tap is harmless, as the holders are cleared below.
    s.pending.clear();
    for (auto& b : s.buttons) {
        // The down edge is left alone, so a press applied in this same phase still shows.
        if (!b.holders.empty()) b.up = true;
        b.holders.clear();
    }
    s.pendingAxes.clear();
    std::fill(s.axes.begin(), s.axes.end(), 0.f);
}

// Also empties the control lists, so a control enabled earlier is not found by name until it
// registers again. The name tables stay.
void TouchControls::Reset() { S() = State{}; }

}  // namespace engine
