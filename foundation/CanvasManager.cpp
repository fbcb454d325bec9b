/*
 * Keeps closed screens in a cache per identifier and open ones in a list per layer, and moves
 * instances between the two. A push fills the cache through TryCacheUI and InstantiateTemplate if
 * needed, then PushNoneCache takes the top instance, activates it, lists it, runs its Init and
 * raises the pushed event; PopSelf reverses the path. The lists hold Refs that turn null when a
 * screen is destroyed, so readers prune them before use. Screens and listeners may push, pop or
 * destroy in the middle of these steps, so Refs and cache entries are checked or looked up again
 * after such calls. Awake builds the canvas roots these functions share.
 */
#include "foundation/CanvasManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/os/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiLayer.h"
#include "foundation/SystemLoadingPopup.h"

#include <algorithm>
#include <cmath>

namespace KivFramework::UI {
namespace {

// The match is on the bare identifier, so entries of NotBuiltYet must be written without
// DefaultDataPath.
void LogNoTemplate(std::string_view identifier) {
    const auto& planned = CanvasManager::NotBuiltYet;
    if (std::find(planned.begin(), planned.end(), identifier) != planned.end())
        engine::Debug::Logf("CanvasManager: '{}' is not built yet; nothing is shown", identifier);
    else
        engine::Debug::LogErrorf("CanvasManager: no screen template at '{}{}'",
                                 CanvasManager::DefaultDataPath, identifier);
}

using engine::GameObject;
using engine::Ref;
using engine::RectTransform;

constexpr float kReferenceHeight = 1080.f;

// Holds the scene objects the static functions work on. BuildHierarchy fills everything except
// loadingPopup, which ShowSystemLoadingPopup makes on its first call. After a reset the fields are
// empty, and the accessors then return nullptr.
struct Hierarchy {
    Ref<engine::Canvas> canvas;
    Ref<RectTransform> uiRoot;
    Ref<RectTransform> adsArea;
    std::array<Ref<RectTransform>, kUILayerCount> layers;
    Ref<GameObject> loadingPopup;
};
// A function-local static is constructed on first use, so static functions can call this before
// any component exists.
Hierarchy& H() {
    static Hierarchy h;
    return h;
}

void ClearStacks() {
    CanvasManager::UICached.clear();
    for (auto& list : CanvasManager::OpenedUIStack) list.clear();
}

// The stack's state belongs to one engine run.
void EnsureResetListener() {
    // The initializer of a local static runs once, so the listener is added a single time however
    // often this is called. Subscribers to the two events have to subscribe again after a reset,
    // because the listener clears both.
    static const bool once = [] {
        engine::Engine::AddResetListener([] {
            ClearStacks();
            H() = Hierarchy{};
            CanvasManager::EventOnMenuPushed.Clear();
            CanvasManager::EventOnMenuPopped.Clear();
            CanvasManager::ScreenScale = 1.f;
            CanvasManager::DefaultDataPath = "UI/";
        });
        return true;
    }();
    (void)once;
}

// A layer value read from a template may be anything; out-of-range ones open on the Menu layer.
int LayerIndex(const BaseUIMenu* screen) {
    // The layer is read from the screen on each call and not remembered at push time. PopSelf uses
    // it to choose the list to search, so a screen has to report the same layer from its push to
    // its pop.
    const eUILayer layer = screen->UILayer();
    return IsValidLayer(layer) ? static_cast<int>(layer) : static_cast<int>(eUILayer::Menu);
}

// Screens destroyed behind the stack's back drop out of its lists.
void Prune(std::vector<Ref<BaseUIMenu>>& list) {
    std::erase_if(list, [](const Ref<BaseUIMenu>& r) { return !r; });
}

// Pruning first guarantees that back() is a live screen; an empty list gives nullptr.
BaseUIMenu* Newest(std::vector<Ref<BaseUIMenu>>& list) {
    Prune(list);
    return list.empty() ? nullptr : list.back().get();
}

// The cache entry's live instances (nullptr when the identifier has no entry).
std::vector<Ref<BaseUIMenu>>* CacheEntry(std::string_view identifier) {
    // The transparent comparator of the map lets a string_view be looked up without building a
    // string. The returned pointer stays valid while other entries are added or erased, but not
    // once this entry itself is erased.
    auto it = CanvasManager::UICached.find(identifier);
    if (it == CanvasManager::UICached.end()) return nullptr;
    Prune(it->second);
    return &it->second;
}

// An entry made here starts empty. The callers treat an empty entry like a missing one, so
// creating it early does not make a screen look cached.
std::vector<Ref<BaseUIMenu>>& CacheEntryOrNew(const std::string& identifier) {
    auto it = CanvasManager::UICached.find(identifier);
    if (it == CanvasManager::UICached.end()) it = CanvasManager::UICached.emplace(identifier, std::vector<Ref<BaseUIMenu>>{}).first;
    return it->second;
}

// Searches all layers by pointer, so the answer does not depend on the layer the screen currently
// reports.
bool IsOpen(const BaseUIMenu* screen) {
    for (const auto& list : CanvasManager::OpenedUIStack)
        for (const auto& r : list)
            if (r.get() == screen) return true;
    return false;
}

// Each list is pruned before its Refs are dereferenced, since reading UIIdentifier through a null
// Ref would be invalid.
BaseUIMenu* FirstOpen(std::string_view identifier) {
    for (auto& list : CanvasManager::OpenedUIStack) {
        Prune(list);
        for (const auto& r : list)
            if (r->UIIdentifier == identifier) return r.get();
    }
    return nullptr;
}

// Full-screen inside the parent: no offsets, no local rotation, scale 1.
void MakeFullScreen(RectTransform* rt) {
    rt->localPosition = engine::Vector3(0.f);
    rt->localRotation = engine::Quaternion(1.f, 0.f, 0.f, 0.f);
    rt->localScale = engine::Vector3(1.f);
    rt->StretchToParent();
}

// The strip reserved for a banner: `root` keeps its horizontal offsets at 0 and leaves `height`
// pixels free at the top or the bottom.
void ShrinkForBanner(RectTransform* root, bool top, float height) {
    // With height 100, a bottom banner gives offsetMin.y = 100 and offsetMax.y = 0, and a top
    // banner gives 0 and -100. Both offsets are written each time, so moving the banner to the
    // other side also clears the earlier gap.
    root->set_offsetMin(engine::Vector2(0.f, top ? 0.f : height));
    root->set_offsetMax(engine::Vector2(0.f, top ? -height : 0.f));
}

// The Ads area covers what `shrunk` left free.
void PlaceAdsArea(RectTransform* ads, bool top, float shrunkHeight) {
    // Offsets count from the stretched edges. In a parent 1920 high with 1820 left for the
    // screens, a top strip gets offsetMin.y = 1820 and spans 1820 to 1920; a bottom strip gets
    // offsetMax.y = -1820 and spans 0 to 100.
    if (top) {
        ads->set_offsetMin(engine::Vector2(0.f, shrunkHeight));
        ads->set_offsetMax(engine::Vector2(0.f, 0.f));
    } else {
        ads->set_offsetMin(engine::Vector2(0.f, 0.f));
        ads->set_offsetMax(engine::Vector2(0.f, -shrunkHeight));
    }
}

engine::Image* BannerImage() {
    RectTransform* ads = H().adsArea.get();
    if (!ads) return nullptr;
    auto* img = ads->GetComponent<engine::Image>();
    if (!img) {
        img = ads->gameObject()->AddComponent<engine::Image>();
        // The strip is only a backdrop; it must never catch touches meant for the screens.
        img->raycastTarget = false;
    }
    return img;
}

// Runs `step` of the stack's work on `identifier`; an exception is logged and reported as false, so
// it never leaves the stack half changed.
template <typename F>
bool Guarded(const char* what, std::string_view identifier, F&& step) {
    // The second handler catches thrown values that do not derive from std::exception; without it
    // they would escape to the caller of the push or pop.
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogErrorf("CanvasManager: {} of '{}' failed: {}", what, identifier, e.what());
    } catch (...) {
        engine::Debug::LogErrorf("CanvasManager: {} of '{}' failed", what, identifier);
    }
    return false;
}

// Task and callback are taken by value so that they live in the coroutine frame after PushAsync
// has returned. The callback also runs when the push yields nullptr, so it has to handle that.
engine::Task<BaseUIMenu*> AwaitAndReport(engine::Task<BaseUIMenu*> task, CanvasManager::MenuCallback callback) {
    BaseUIMenu* screen = co_await task;
    if (callback) callback(screen);
    co_return screen;
}

}  // namespace

// ---- Component ----

void CanvasManager::Awake() {
    EnsureResetListener();
    engine::Input::EnsureHooked();
    BuildHierarchy();
}

void CanvasManager::BuildHierarchy() {
    ClearStacks();
    GameObject* self = gameObject();
    // The stack may have been made on demand on a bare object: give it a canvas to live on.
    if (!RectTransform::Of(self) && self->childCount() == 0) self->ReplaceTransform<RectTransform>();
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas) canvas = self->AddComponent<engine::Canvas>();
    H().canvas = canvas;

    GameObject* ui = engine::ui::CreateObject("UI", self);
    auto* uiRect = RectTransform::Of(ui);
    MakeFullScreen(uiRect);
    H().uiRoot = uiRect;

    // Cloned after the UI root was stretched, so the copy is full-screen too, and before the
    // layers are added, so the copy does not contain a second set of them.
    GameObject* ads = engine::Instantiate(ui, self);
    ads->name = "Ads";
    H().adsArea = RectTransform::Of(ads);

    // The array index equals the numeric value of eUILayer, which LayerRoot relies on when it
    // casts a layer to an index.
    for (int i = 0; i < kUILayerCount; ++i) {
        GameObject* layer = engine::ui::CreateObject(std::string(kUILayerNames[static_cast<size_t>(i)]), ui);
        MakeFullScreen(RectTransform::Of(layer));
        H().layers[static_cast<size_t>(i)] = RectTransform::Of(layer);
    }

    const float scale = canvas->scaleFactor();
    // A canvas 2160 pixels high with scale factor 1.5 gives 2160 / 1.5 / 1080 = 1.33. A factor of
    // zero or less is replaced by 1 to avoid dividing by zero.
    ScreenScale = canvas->pixelRect().height / (scale > 0.f ? scale : 1.f) / kReferenceHeight;
}

void CanvasManager::Update() {
    // Counted before the early return below, so the menu's time keeps running under the loading
    // overlay, without focus and in frames without a key press.
    if (BaseUIMenu* menu = Newest(OpenedUIStack[static_cast<size_t>(eUILayer::Menu)]))
        menu->UpdateActiveTime(engine::Time::unscaledDeltaTime());

    if (IsSystemLoadingScreenShowing() || !engine::Input::isFocused() || !engine::Input::anyKeyDown()) return;
    const float now = engine::Time::unscaledTime();
    // A key routed at 10.0 s stores 10.15: a press at 10.1 s is dropped without extending the
    // wait, and one at 10.2 s is routed. The initial -1 lets the first press through.
    if (!(mLastKeyTime < now)) return;
    // Set before the screen lookup, so a press starts the lockout even when no screen is open to
    // receive it.
    mLastKeyTime = now + kKeyLockout;

    BaseUIMenu* screen = GetCurrentMenu(eUILayer::AlwaysOnTop);
    if (!screen) return;
    // Escape is tested first, so when both keys are down the screen gets the safe choice.
    if (engine::Input::GetKey(engine::KeyCode::Escape)) screen->HandleSafeChoice();
    else if (engine::Input::GetKey(engine::KeyCode::Return)) screen->HandleNextChoice();
    else screen->HandleOtherKeys();
}

// Functions that need the canvas or the layer roots call this first, because the component it
// provides is the one whose Awake builds them.
CanvasManager* CanvasManager::Stack() {
    EnsureResetListener();
    return I();
}

engine::Canvas* CanvasManager::UICanvas() { return H().canvas.get(); }
engine::RectTransform* CanvasManager::UIRectTrans() { return H().uiRoot.get(); }
engine::RectTransform* CanvasManager::AdsRectTrans() { return H().adsArea.get(); }
engine::RectTransform* CanvasManager::LayerRoot(eUILayer layer) {
    return IsValidLayer(layer) ? H().layers[static_cast<size_t>(layer)].get() : nullptr;
}

// ---- Stack ----

BaseUIMenu* CanvasManager::Init(std::string_view rootPath, std::string_view defaultIdentifier) {
    EnsureResetListener();
    // Set before the push because TryCacheUI builds the template path from it. Cache keys do not
    // contain the path, so an instance cached under an earlier root is reused for the same
    // identifier.
    DefaultDataPath = std::string(rootPath);
    if (defaultIdentifier.empty()) return nullptr;
    return Push(defaultIdentifier);
}

BaseUIMenu* CanvasManager::Push(std::string_view identifier, const InitParams& initParams) {
    // The result is ignored because nullptr can mean either "already cached" or "failed"; the
    // entry checked next tells the two apart.
    TryCacheUI(identifier);
    const auto* entry = CacheEntry(identifier);
    if (!entry || entry->empty()) return nullptr;  // no template: TryCacheUI said so
    return PushNoneCache(identifier, initParams);
}

BaseUIMenu* CanvasManager::InstantiateTemplate(BaseUIMenu* tmpl, std::string_view identifier) {
    // The parent comes from the template's layer, while PushNoneCache chooses the open list from
    // the instance's layer.
    RectTransform* parent = LayerRoot(static_cast<eUILayer>(LayerIndex(tmpl)));
    if (!parent) {
        engine::Debug::LogErrorf("CanvasManager: no layer root to open '{}' in", identifier);
        return nullptr;
    }
    BaseUIMenu* screen = engine::Instantiate<BaseUIMenu>(tmpl, parent->gameObject());
    if (!screen) {
        engine::Debug::LogErrorf("CanvasManager: could not instantiate '{}'", identifier);
        return nullptr;
    }
    // Has to equal the cache key, since PopSelf files a closed screen under this name. It is set
    // after Instantiate, so creation hooks that run inside that call do not see it yet.
    screen->UIIdentifier = std::string(identifier);
    return screen;
}

BaseUIMenu* CanvasManager::TryCacheUI(std::string_view identifier) {
    Stack();
    // An entry that exists but is empty, because its instance is open or an earlier load failed,
    // falls through and loads the template. Pushing an identifier that is already open therefore
    // creates a second instance.
    if (const auto* entry = CacheEntry(identifier); entry && !entry->empty()) return nullptr;
    const std::string key(identifier);
    CacheEntryOrNew(key);

    auto* tmpl = engine::Resources::Load<BaseUIMenu>(DefaultDataPath + key);
    if (!tmpl) {
        LogNoTemplate(key);
        return nullptr;
    }
    BaseUIMenu* screen = InstantiateTemplate(tmpl, key);
    if (!screen) return nullptr;
    // Creation hooks may have pushed or popped: look the entry up again.
    CacheEntryOrNew(key).emplace_back(screen);
    return screen;
}

BaseUIMenu* CanvasManager::PushNoneCache(std::string_view identifier, const InitParams& initParams) {
    auto* entry = CacheEntry(identifier);
    if (!entry || entry->empty()) {
        engine::Debug::LogErrorf("CanvasManager: nothing cached to open for '{}'", identifier);
        return nullptr;
    }
    // Taken off the cache before any screen code runs, so a nested push of the same identifier
    // cannot open this instance a second time. The local Ref then tracks whether it is still
    // alive.
    Ref<BaseUIMenu> screen = entry->back();
    entry->pop_back();

    // Read now because closing the popups may destroy the screen. Those popups are asked through
    // their own Pop, so one that refuses stays open under the new menu.
    const int layer = LayerIndex(screen.get());
    if (layer == static_cast<int>(eUILayer::Menu) && GetUIStackCount(eUILayer::Popup) > 0)
        PopAllLayer(eUILayer::Popup);
    if (!screen) return nullptr;  // a popup's Pop destroyed it

    // During activation the screen is in neither the cache nor an open list, so a PopSelf from an
    // activation hook returns false.
    screen->gameObject()->SetActive(true);
    if (!screen) return nullptr;
    // Listed before Init, so a screen that Init opens on the same layer lands after this one and
    // counts as the newer.
    OpenedUIStack[static_cast<size_t>(layer)].emplace_back(screen);
    // Copied because Init or a listener may destroy the screen, while the name is still needed for
    // the log and the cache.
    const std::string id = screen->UIIdentifier;
    if (!Guarded("the Init", id, [&] { screen->Init(initParams); })) {
        // Half set up: closed again, back to its cache, and not announced as pushed.
        auto& open = OpenedUIStack[static_cast<size_t>(layer)];
        // If Init destroyed the screen before throwing, both pointers compared here are null, so
        // the dead entry is removed as well.
        std::erase_if(open, [&screen](const Ref<BaseUIMenu>& r) { return r.get() == screen.get(); });
        if (screen) {
            screen->gameObject()->SetActive(false);
            // Checked again because deactivating runs screen hooks that may destroy the object.
            if (screen) CacheEntryOrNew(id).emplace_back(screen);
        }
        return nullptr;
    }
    if (!screen) return nullptr;
    screen->ResetActiveTime();
    screen->transform()->SetAsLastSibling();
    // The screen is open whatever a listener does.
    Guarded("a listener of the push", id, [&] { EventOnMenuPushed.Invoke(screen.get()); });
    return screen.get();
}

bool CanvasManager::PopSelf(BaseUIMenu* screen, bool destroy) {
    if (!screen) return false;
    // A screen that is not in its layer's list is left untouched, so closing it a second time
    // returns false and raises no event.
    auto& list = OpenedUIStack[static_cast<size_t>(LayerIndex(screen))];
    auto it = std::find_if(list.begin(), list.end(), [screen](const Ref<BaseUIMenu>& r) { return r.get() == screen; });
    if (it == list.end()) return false;

    // Limited to the Menu layer because Update adds active time to screens of that layer alone.
    if (screen->TrackMenu() && LayerIndex(screen) == static_cast<int>(eUILayer::Menu) && TrackMenuActiveTime)
        TrackMenuActiveTime(screen->UIIdentifier, screen->MenuActiveTime);
    // Removed before deactivation and before listeners run, so code reached from there no longer
    // finds the screen open, and a nested PopSelf on it returns false.
    list.erase(it);

    Ref<BaseUIMenu> alive(screen);
    const std::string id = screen->UIIdentifier;
    // The screen is closed whatever a listener does.
    auto announce = [&] {
        Guarded("a listener of the pop", id, [&] { EventOnMenuPopped.Invoke(alive.get()); });
    };
    if (destroy) {
        // Outside a frame a destroy is immediate: announce first, so listeners still get a live screen.
        announce();
        // A listener may already have destroyed the screen, hence the check.
        if (alive) engine::Destroy(alive->gameObject());
        return true;
    }
    screen->gameObject()->SetActive(false);
    // The entry is made when it went missing (DestroyAllUICanDestroy may have dropped it while this
    // instance was open).
    if (alive) CacheEntryOrNew(alive->UIIdentifier).emplace_back(alive);
    // Announced once the instance is back in the cache, so a listener that pushes the same
    // identifier reopens it instead of loading another.
    if (alive) announce();
    return true;
}

bool CanvasManager::Pop(std::string_view identifier) {
    // Goes straight to PopSelf and bypasses the screen's virtual Pop, so an override that refuses
    // to close has no say here, unlike in PopTop and PopAllLayer.
    BaseUIMenu* screen = FirstOpen(identifier);
    return screen ? PopSelf(screen, false) : false;
}

void CanvasManager::PopTop(eUILayer layer) {
    if (BaseUIMenu* screen = GetCurrentMenuByLayer(layer)) screen->Pop();
}

void CanvasManager::PopAllLayer(eUILayer layer) {
    if (!IsValidLayer(layer)) return;
    // Each Pop changes the live list.
    const auto copy = OpenedUIStack[static_cast<size_t>(layer)];
    // With A, B and C opened in that order, C is asked first and A last. A screen that an earlier
    // Pop destroyed reads as null and is skipped; one opened during the loop is not in the copy
    // and stays open.
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        if (BaseUIMenu* screen = it->get()) screen->Pop();
}

// ---- Queries ----

bool CanvasManager::IsPopupShown() { return GetUIStackCount(eUILayer::Popup) > 0; }

BaseUIMenu* CanvasManager::GetCurrentMenu(eUILayer topLayer) {
    // An invalid layer starts the search at the highest one instead of failing.
    const int top = IsValidLayer(topLayer) ? static_cast<int>(topLayer) : kUILayerCount - 1;
    for (int i = top; i >= 0; --i)
        if (BaseUIMenu* screen = Newest(OpenedUIStack[static_cast<size_t>(i)])) return screen;
    return nullptr;
}

BaseUIMenu* CanvasManager::GetCurrentMenuByLayer(eUILayer layer) {
    return IsValidLayer(layer) ? Newest(OpenedUIStack[static_cast<size_t>(layer)]) : nullptr;
}

BaseUIMenu* CanvasManager::IsSpecificUIShown(std::string_view identifier) { return FirstOpen(identifier); }

int CanvasManager::GetUIStackCount(eUILayer layer) {
    if (!IsValidLayer(layer)) return 0;
    auto& list = OpenedUIStack[static_cast<size_t>(layer)];
    Prune(list);
    return static_cast<int>(list.size());
}

BaseUIMenu* CanvasManager::GetMenu(std::string_view identifier, bool /*autoCreated*/) {
    if (BaseUIMenu* open = FirstOpen(identifier)) return open;
    const auto* entry = CacheEntry(identifier);
    return entry && !entry->empty() ? entry->back().get() : nullptr;
}

// The result is a snapshot of raw pointers, so it should be used before anything can destroy a
// screen.
std::vector<BaseUIMenu*> CanvasManager::GetAllOpenedUI() {
    std::vector<BaseUIMenu*> out;
    for (auto& list : OpenedUIStack) {
        Prune(list);
        for (const auto& r : list) out.push_back(r.get());
    }
    return out;
}

void CanvasManager::AddUIToCache(BaseUIMenu* screen) {
    if (!screen) return;
    // Registers the reset listener without creating the stack. BuildHierarchy empties the cache,
    // so adopt instances after the canvas object exists. The instance keeps its current parent.
    EnsureResetListener();
    if (screen->UIIdentifier.empty()) screen->UIIdentifier = screen->gameObject()->name;
    CacheEntryOrNew(screen->UIIdentifier).emplace_back(screen);
    screen->gameObject()->SetActive(false);
}

void CanvasManager::DestroyAllUICanDestroy() {
    std::vector<std::string> emptied;
    std::vector<Ref<BaseUIMenu>> victims;
    for (auto& [identifier, stack] : UICached) {
        Prune(stack);
        std::vector<Ref<BaseUIMenu>> kept;
        bool destroyedAny = false;
        // Taken off from the top; the survivors go back in the order they came off.
        while (!stack.empty()) {
            Ref<BaseUIMenu> screen = stack.back();
            stack.pop_back();
            // An instance that is also listed as open is kept even if it says it can be destroyed.
            if (IsOpen(screen.get()) || !screen->CanDestroy()) {
                kept.push_back(screen);
            } else {
                victims.push_back(screen);
                destroyedAny = true;
            }
        }
        // The order is reversed by this. From A, B, C with C on top and B destroyable, C and then
        // A come off and go back in that order, so A ends on top and is opened next.
        for (auto& r : kept) stack.push_back(r);
        // Names are collected and erased after the loop, because erasing the current entry would
        // invalidate the iterator of the range-for.
        if (destroyedAny) emptied.push_back(identifier);
    }
    // Destroy hooks may push or pop screens: only once the cache is consistent again.
    for (const auto& identifier : emptied)
        if (auto it = UICached.find(identifier); it != UICached.end() && it->second.empty()) UICached.erase(it);
    // An earlier victim's destroy hooks may already have removed a later one, so each Ref is
    // checked. No popped event is raised, as these screens were already closed.
    for (auto& screen : victims)
        if (screen) engine::Destroy(screen->gameObject());
}

// ---- Canvas, overlay, dialogs, banner ----

void CanvasManager::SetRenderCamera(std::string_view cameraName) {
    Stack();
    if (engine::Canvas* canvas = UICanvas()) canvas->renderCameraName = std::string(cameraName);
}

void CanvasManager::ShowSystemLoadingPopup(bool show) {
    // The overlay is built on the first call even when show is false. It hangs on the canvas
    // object and not on the UI root, so a banner that shrinks the root leaves it full-size.
    GameObject* go = H().loadingPopup.get();
    if (!go) {
        CanvasManager* stack = Stack();
        go = engine::ui::CreateObject("SystemLoadingPopup", stack->gameObject());
        auto* rt = RectTransform::Of(go);
        rt->localPosition = engine::Vector3(0.f);
        rt->localScale = engine::Vector3(1.f, 1.f, 0.f);
        rt->StretchToParent();
        go->AddComponent<SystemLoadingPopup>();
        H().loadingPopup = go;
    }
    go->SetActive(show);
}

bool CanvasManager::IsSystemLoadingScreenShowing() {
    const GameObject* go = H().loadingPopup.get();
    return go && go->activeSelf();
}

engine::GameObject* CanvasManager::SystemLoadingPopupObject() { return H().loadingPopup.get(); }

void CanvasManager::OpenSystemPopupInfo(std::string title, std::string message, std::string buttonText,
                                        std::function<void()> callback) {
    engine::AlertRequest request;
    request.title = std::move(title);
    request.message = std::move(message);
    request.positive = std::move(buttonText);
    // The check matters because the wrapping lambda would count as a callback even around an empty
    // function, and calling that throws std::bad_function_call.
    if (callback) request.callback = [cb = std::move(callback)](bool) { cb(); };
    engine::Platform::ShowAlert(std::move(request));
}

void CanvasManager::OpenSystemPopupConfirm(std::string title, std::string message, std::string yesText,
                                           std::string noText, std::function<void(bool)> callback) {
    engine::AlertRequest request;
    request.title = std::move(title);
    request.message = std::move(message);
    request.positive = std::move(yesText);
    request.negative = std::move(noText);
    request.callback = std::move(callback);
    engine::Platform::ShowAlert(std::move(request));
}

void CanvasManager::SetAdsBannerSize(bool top, int height) {
    Stack();
    RectTransform* ui = UIRectTrans();
    RectTransform* ads = AdsRectTrans();
    if (!ui || !ads) return;
    // The root must shrink before its height is read. On a 1920-high canvas with height 100 the
    // root measures 1820 and the strip gets the remaining 100; height 0 gives the whole area back
    // to the root.
    ShrinkForBanner(ui, top, static_cast<float>(height));
    PlaceAdsArea(ads, top, ui->rect().height);
}

void CanvasManager::SetAdsBannerSize(bool top, int height, eUILayer layer) {
    Stack();
    // An invalid layer gives nullptr and nothing changes. The UI root's own offsets are not
    // touched, so any gap reserved there by the other overload remains.
    RectTransform* root = LayerRoot(layer);
    RectTransform* ads = AdsRectTrans();
    if (!root || !ads) return;
    ShrinkForBanner(root, top, static_cast<float>(height));
    // Measured from the shrunk layer, so the Ads area covers the strip that layer left free.
    PlaceAdsArea(ads, top, root->rect().height);
}

void CanvasManager::SetAdsBannerSizeByRatio(bool top, float ratio) {
    Stack();
    RectTransform* ads = AdsRectTrans();
    if (!ads) return;
    // Width 1000 and ratio 0.0625 give 62.5, rounded up to 63. The width stays stable across calls
    // because the banner functions keep the horizontal offsets at 0.
    const float h = std::ceil(ads->rect().width * ratio);
    if (!std::isfinite(h)) return;
    // Clamped because converting a float outside the range of int is undefined behaviour; NaN and
    // infinity were already turned away above.
    SetAdsBannerSize(top, static_cast<int>(std::clamp(h, -1e6f, 1e6f)));
}

void CanvasManager::SetBannerBackgroundColor(engine::Color color) {
    Stack();
    if (engine::Image* img = BannerImage()) img->color = color;
}

void CanvasManager::SetBannerBackgroundSprite(engine::Sprite* sprite) {
    Stack();
    if (engine::Image* img = BannerImage()) img->sprite = sprite;
}

// ---- Templates ----

bool CanvasManager::HasTemplate(std::string_view identifier) {
    // Depends on the current DefaultDataPath, as does RegisterTemplate, so a template registered
    // under one root is not found after the path changes.
    return engine::Resources::HasPrefab(DefaultDataPath + std::string(identifier));
}

void CanvasManager::RegisterTemplate(std::string_view identifier, engine::Resources::PrefabRecipe recipe) {
    if (!HasTemplate(identifier))
        engine::Resources::RegisterPrefab(DefaultDataPath + std::string(identifier), std::move(recipe));
}

// ---- Loading without blocking ----

engine::Task<BaseUIMenu*> CanvasManager::TryCacheUIAsync(std::string identifier, bool /*use_addressable*/,
                                                         bool deactive) {
    // The identifier is a string by value because the coroutine uses it after suspending, when a
    // view into the caller's text could dangle.
    Stack();
    if (const auto* entry = CacheEntry(identifier); entry && !entry->empty()) co_return nullptr;
    CacheEntryOrNew(identifier);

    // Fixed before the await, so a change of DefaultDataPath during the load does not affect this
    // request.
    const std::string path = DefaultDataPath + identifier;
    engine::Task<BaseUIMenu*> load = engine::Resources::LoadAsync<BaseUIMenu>(path);
    BaseUIMenu* tmpl = co_await load;
    if (!tmpl) {
        LogNoTemplate(identifier);
        co_return nullptr;
    }
    BaseUIMenu* screen = InstantiateTemplate(tmpl, identifier);
    if (!screen) co_return nullptr;
    // Looked up again because pushes, pops or DestroyAllUICanDestroy may have changed or erased
    // the entry during the load.
    CacheEntryOrNew(identifier).emplace_back(screen);
    if (deactive) screen->gameObject()->SetActive(false);
    co_return screen;
}

engine::Task<BaseUIMenu*> CanvasManager::PushAsyncTask(std::string identifier, InitParams initParams,
                                                       bool use_addressable) {
    engine::Task<BaseUIMenu*> caching = TryCacheUIAsync(identifier, use_addressable, false);
    // The result is dropped for the same reason as in Push: nullptr also stands for "already
    // cached". The entry is fetched after the await, so it reflects what happened during the load.
    co_await caching;
    const auto* entry = CacheEntry(identifier);
    if (!entry || entry->empty()) co_return nullptr;
    co_return PushNoneCache(identifier, initParams);
}

void CanvasManager::PushAsync(std::string identifier, InitParams initParams, MenuCallback callback,
                              bool use_addressable) {
    // The returned task is not kept, so the callback is the caller's one way to learn the result.
    AwaitAndReport(PushAsyncTask(std::move(identifier), std::move(initParams), use_addressable),
                   std::move(callback));
}

void CanvasManager::InitAsync(std::string rootPath, std::string defaultIdentifier, MenuCallback callback,
                              bool use_addressable) {
    DefaultDataPath = std::move(rootPath);
    PushAsync(std::move(defaultIdentifier), {}, std::move(callback), use_addressable);
}

}  // namespace KivFramework::UI
