/*
 * Turns a screen and a field path into a widget, decides whether a person could press it now, and
 * then presses it or records why not. Press runs CanPress, which runs Resolve first and then
 * checks the screen, the overlay, the blockers and the draw order. Input and waiting both go
 * through Frame, which runs the host's frame or one engine tick. The frame and the last refusal
 * live in one shared state that an engine reset clears.
 */
#include "foundation/UiDriver.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Press.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Selectable.h"
#include "foundation/CanvasManager.h"
#include "foundation/InputBlocker.h"

#include <algorithm>
#include <climits>
#include <charconv>

namespace KivFramework::UI {
namespace {

struct DriverState {
    // Empty means that Frame runs the engine tick.
    std::function<void()> frame;
    std::string lastRefusal;
};

DriverState& St() {
    static DriverState s;
    // A fresh engine forgets the host's frame.
    static const bool hooked = [] {
        // The static initialiser registers this listener once, at the first use of the state,
        // however often the engine is reset afterwards.
        engine::Engine::AddResetListener([] {
            s.frame = nullptr;
            s.lastRefusal.clear();
        });
        return true;
    }();
    (void)hooked;
    return s;
}

// An object counts as being under itself, and a null object is under nothing.
bool IsUnder(const engine::GameObject* go, const engine::GameObject* root) {
    for (const engine::GameObject* g = go; g; g = g->parent())
        if (g == root) return true;
    return false;
}

// The index-th object named `name` in `root`'s tree, depth first, root included, inactive too.
engine::GameObject* FindNamed(engine::GameObject* root, std::string_view name, int& index) {
    if (!root) return nullptr;
    // The index is shared by the whole walk and drops only on a name match. With index 1 the first
    // match lowers it to 0 and the second one is returned.
    if (root->name == name && index-- == 0) return root;
    for (auto& c : root->children())
        if (engine::GameObject* g = FindNamed(c.get(), name, index)) return g;
    return nullptr;
}

struct Segment {
    std::string_view name;
    int index = -1;
};

// Splits "name" or "name[index]"; a missing index stays -1, which tells a plain field from element
// 0 of a list.
bool ParseSegment(std::string_view text, Segment& out) {
    out = {};
    const size_t open = text.find('[');
    if (open == std::string_view::npos) {
        out.name = text;
        return !text.empty();
    }
    if (open == 0 || text.back() != ']') return false;
    out.name = text.substr(0, open);
    // For "list[2]" the bracket is at 4 and the size is 7, so one character is taken from position
    // 5: "2". Empty brackets, signs, trailing characters and numbers too big for int are refused
    // below.
    const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || value < 0) return false;
    out.index = value;
    return true;
}

// Returns false so that a check can refuse and leave in one statement; callers that do not want
// the reason pass nullptr.
bool Refuse(std::string reason, std::string* why) {
    if (why) *why = std::move(reason);
    return false;
}

// The overriding canvas nearest above the object, or nullptr.
const engine::Canvas* OverrideCanvasOf(const engine::GameObject* go) {
    for (const engine::GameObject* g = go; g; g = g->parent())
        for (auto* c : g->GetComponents<engine::Canvas>())
            if (c->enabled() && c->overrideSorting) return c;
    return nullptr;
}

bool IsOpen(const BaseUIMenu* screen) {
    for (BaseUIMenu* s : CanvasManager::GetAllOpenedUI())
        if (s == screen) return true;
    return false;
}

}  // namespace

BaseUIMenu* UiDriver::TopScreen() { return CanvasManager::GetCurrentMenu(eUILayer::AlwaysOnTop); }

BaseUIMenu* UiDriver::OpenScreen(std::string_view identifier) { return CanvasManager::IsSpecificUIShown(identifier); }

engine::Selectable* UiDriver::Resolve(BaseUIMenu* screen, std::string_view fieldPath, std::string* why) {
    if (!screen) {
        Refuse("no screen", why);
        return nullptr;
    }
    engine::GameObject* object = screen->gameObject();
    // The component answers field names and the object is searched by name; both move down
    // together with each segment.
    engine::Component* component = screen;
    std::string_view rest = fieldPath;
    while (true) {
        const size_t dot = rest.find('.');
        const std::string_view text = rest.substr(0, dot);
        Segment seg;
        if (!ParseSegment(text, seg)) {
            Refuse("'" + std::string(fieldPath) + "' is not a field path", why);
            return nullptr;
        }
        engine::Component* next = nullptr;
        // The component may be null or no BaseUIComp after a plain object was found; the cast then
        // gives nullptr and the name search takes over.
        if (auto* piece = dynamic_cast<BaseUIComp*>(component)) next = piece->UiField(seg.name, seg.index);
        if (next) {
            object = next->gameObject();
            component = next;
        } else {
            // A segment without an index means the first object of that name.
            int n = seg.index < 0 ? 0 : seg.index;
            engine::GameObject* found = FindNamed(object, seg.name, n);
            if (!found) {
                Refuse("no field '" + std::string(text) + "' on '" + (object ? object->name.str() : std::string("?")) + "'",
                       why);
                return nullptr;
            }
            object = found;
            component = found->GetComponent<BaseUIComp>();
        }
        if (dot == std::string_view::npos) break;
        rest = rest.substr(dot + 1);
        if (!component) component = object->GetComponent<BaseUIComp>();
    }
    if (auto* s = dynamic_cast<engine::Selectable*>(component)) return s;
    // The path may end at an object or piece that merely carries the widget, so its object is
    // asked as well.
    if (auto* s = object ? object->GetComponent<engine::Selectable>() : nullptr) return s;
    Refuse("'" + std::string(fieldPath) + "' is no pressable widget", why);
    return nullptr;
}

bool UiDriver::CanPress(BaseUIMenu* screen, std::string_view fieldPath, std::string* why) {
    // Resolve also refuses a null screen, so it has to come before the lines that read the
    // screen's identifier.
    engine::Selectable* widget = Resolve(screen, fieldPath, why);
    if (!widget) return false;
    if (!IsOpen(screen)) return Refuse("the screen '" + screen->UIIdentifier + "' is not open", why);
    if (CanvasManager::IsSystemLoadingScreenShowing()) return Refuse("the loading overlay is showing", why);
    std::string reason;
    if (!engine::ui::CanPress(widget, &reason)) return Refuse(std::move(reason), why);

    const engine::GameObject* go = widget->gameObject();
    const engine::ui::DrawOrder own = engine::ui::DrawOrderOf(go);
    // The lowest int, so that without any blocker the comparison further down depends on the top
    // screen alone.
    int blockersOrder = INT_MIN;
    for (const InputBlocker* b : InputBlocker::Active()) {
        const engine::GameObject* bo = b->gameObject();
        // A blocker that contains the widget does not cover it, so a dialog can block what lies
        // behind it and keep its own buttons usable.
        if (!bo || !bo->activeInHierarchy() || IsUnder(go, bo)) continue;
        const engine::ui::DrawOrder order = engine::ui::DrawOrderOf(bo);
        if (order.index < 0) continue;
        if (own < order) return Refuse("covered by the input blocker '" + bo->name.str() + "'", why);
        // Blockers drawn before the widget do not refuse the press here, but an overriding canvas
        // must still sort above them.
        blockersOrder = std::max(blockersOrder, order.sortingOrder);
    }
    BaseUIMenu* top = TopScreen();
    if (top != screen) {
        const engine::Canvas* canvas = OverrideCanvasOf(go);
        const int above = std::max(blockersOrder, top ? engine::ui::DrawOrderOf(top->gameObject()).sortingOrder : INT_MIN);
        // With the top screen at 10 and a blocker at 20, a canvas at 15 or 20 is refused and one
        // at 21 passes.
        if (!canvas || canvas->sortingOrder <= above)
            return Refuse("'" + screen->UIIdentifier + "' is not the top screen ('" + (top ? top->UIIdentifier : "") +
                              "' is)",
                          why);
    }
    // The caller's string may still hold an older reason.
    if (why) why->clear();
    return true;
}

bool UiDriver::Press(BaseUIMenu* screen, std::string_view fieldPath) {
    std::string why;
    if (!CanPress(screen, fieldPath, &why)) {
        St().lastRefusal = "'" + std::string(fieldPath) + "' refused: " + why;
        engine::Debug::Log("UiDriver: " + St().lastRefusal);
        return false;
    }
    St().lastRefusal.clear();
    // The path is resolved again because CanPress hands back no widget; no frame runs in between,
    // so the tree is not advanced by one.
    return engine::ui::Press(Resolve(screen, fieldPath));
}

bool UiDriver::Press(std::string_view identifier, std::string_view fieldPath) {
    BaseUIMenu* screen = OpenScreen(identifier);
    if (!screen) {
        St().lastRefusal = "'" + std::string(identifier) + "' is not open";
        engine::Debug::Log("UiDriver: " + St().lastRefusal);
        return false;
    }
    return Press(screen, fieldPath);
}

bool UiDriver::PressBack() {
    auto refuse = [](std::string why) {
        St().lastRefusal = "back key refused: " + why;
        engine::Debug::Log("UiDriver: " + St().lastRefusal);
        return false;
    };
    CanvasManager* stack = engine::FindObjectOfType<CanvasManager>();
    if (!stack || !TopScreen()) return refuse("no screen is open");
    if (CanvasManager::IsSystemLoadingScreenShowing()) return refuse("the loading overlay is showing");
    // Taken before the key is sent: a changed time after the frame is the sign that the stack
    // handled the key.
    const float before = stack->mLastKeyTime;
    engine::Input::TapKey(engine::KeyCode::Escape);
    // The tap is only queued input until a frame runs, so the result can't be read before this.
    Frame();
    // The key goes up at the next frame; the stack has taken it (or not) in this one.
    stack = engine::FindObjectOfType<CanvasManager>();
    // The stack was looked up again because the frame may have removed it; a missing stack counts
    // as a refusal.
    if (!stack || stack->mLastKeyTime == before) return refuse("the UI stack did not take it (key lock-out)");
    St().lastRefusal.clear();
    return true;
}

void UiDriver::Frame() {
    // A host frame has to move unscaled time forward, since Advance and RunUntil end by that
    // clock.
    if (St().frame) St().frame();
    else engine::Engine::Tick(kFrameSeconds);
}

void UiDriver::SetFrame(std::function<void()> frame) { St().frame = std::move(frame); }

void UiDriver::Advance(float seconds) {
    // The end is fixed once, so the last frame may overshoot it; zero or negative seconds run no
    // frame.
    const double end = engine::Time::unscaledTimeAsDouble() + seconds;
    while (engine::Time::unscaledTimeAsDouble() < end) Frame();
}

bool UiDriver::RunUntil(const std::function<bool()>& pred, float timeoutSeconds) {
    const double end = engine::Time::unscaledTimeAsDouble() + timeoutSeconds;
    while (!pred()) {
        // Tested after pred, so a condition met by the last frame still counts, and a time-out of
        // 0 amounts to a single check.
        if (engine::Time::unscaledTimeAsDouble() >= end) return false;
        Frame();
    }
    return true;
}

const std::string& UiDriver::LastRefusal() { return St().lastRefusal; }

}  // namespace KivFramework::UI
