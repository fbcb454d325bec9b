#pragma once
// The UI stack. It builds four layer roots under the UI canvas, loads a screen's template the first
// time its identifier ("Menu/..." or "Popup/...") is pushed, keeps closed screens as inactive
// instances in a cache per identifier (the same instance comes back on the next push, its fields
// intact), keeps one list of open screens per layer, and once per frame routes the back, confirm
// and other keys to the topmost screen and counts the newest menu's active time.
//
// Templates are prefabs at DefaultDataPath + identifier ("UI/Popup/RatePopup"), registered with
// RegisterTemplate (or engine::Resources::RegisterPrefab); see BaseUIMenu.h. A push of an identifier without a template
// logs and returns nullptr; every caller copes with nullptr.
//
// Main thread only. The stack is the component on the canvas object (found or made on first use);
// its cache and open lists are emptied whenever that object is created again.
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/resources/Resources.h"
#include "engine/tasks/Task.h"
#include "foundation/BaseUIMenu.h"
#include "foundation/SingletonComponent.h"
#include "foundation/eUILayer.h"

#include <array>
#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Canvas;
class RectTransform;
class Sprite;
}  // namespace engine

namespace KivFramework::UI {

class CanvasManager : public SingletonComponent<CanvasManager> {
    ENGINE_COMPONENT(CanvasManager)

    using CacheMap = std::map<std::string, std::vector<engine::Ref<BaseUIMenu>>, std::less<>>;
    using LayerLists = std::array<std::vector<engine::Ref<BaseUIMenu>>, kUILayerCount>;
    using MenuCallback = std::function<void(BaseUIMenu*)>;

    // Keys are not routed again until this many unscaled seconds after a routed press.
    static constexpr float kKeyLockout = 0.15f;

    // Raised at the end of every push and of every successful pop.
    static inline engine::Event<BaseUIMenu*> EventOnMenuPushed;
    static inline engine::Event<BaseUIMenu*> EventOnMenuPopped;
    // Canvas pixel height / canvas scale factor / 1080.
    static inline float ScreenScale = 1.f;
    static inline std::string DefaultDataPath = "UI/";
    // Owned by the stack; read them, never change them. Per identifier the closed instances, last
    // closed on top (back); per layer the open screens, oldest first.
    static inline CacheMap UICached;
    static inline LayerLists OpenedUIStack;

    // Where a tracked menu's active time goes when it closes (identifier, seconds). Empty until
    // the tracking manager plugs in; survives engine resets.
    static inline std::function<void(const std::string&, float)> TrackMenuActiveTime;

    static engine::Canvas* UICanvas();
    static engine::RectTransform* UIRectTrans();
    static engine::RectTransform* AdsRectTrans();
    // The root of a layer; nullptr before the stack exists or for an invalid layer.
    static engine::RectTransform* LayerRoot(eUILayer layer);

    // ---- Templates ----

    // Whether a template is registered for the identifier under DefaultDataPath.
    static bool HasTemplate(std::string_view identifier);
    // Screens the game names but does not provide yet (the host fills it): a push of one of them
    // without a template logs a notice instead of an error.
    static inline std::vector<std::string> NotBuiltYet;
    // Registers the recipe as the identifier's template unless one is there already (a test's own
    // template wins over the packaged one).
    static void RegisterTemplate(std::string_view identifier, engine::Resources::PrefabRecipe recipe);

    // ---- Stack ----

    // Sets DefaultDataPath; pushes the default identifier unless it is empty.
    static BaseUIMenu* Init(std::string_view rootPath, std::string_view defaultIdentifier);
    // TryCacheUI, then PushNoneCache.
    static BaseUIMenu* Push(std::string_view identifier, const InitParams& initParams = {});
    template <typename T>
    static T* PushAs(std::string_view identifier, const InitParams& initParams = {}) {
        return dynamic_cast<T*>(Push(identifier, initParams));
    }
    // Makes sure one closed instance is cached; the new instance, or nullptr when one was cached
    // already or there is no template. The new instance is left as the template was (active or not).
    static BaseUIMenu* TryCacheUI(std::string_view identifier);
    // Opens the top cached instance: a Menu push first closes every popup (newest first); then
    // activate, append to the layer, Init, MenuActiveTime = 0, last sibling, EventOnMenuPushed.
    // An Init that throws is logged and the screen closed back to its cache (nullptr, no event); a
    // listener of either event that throws is logged and the screen stays pushed or popped.
    static BaseUIMenu* PushNoneCache(std::string_view identifier, const InitParams& initParams = {});
    // Closes an open screen: destroyed, or deactivated back onto its identifier's cache. False when
    // it is not open.
    static bool PopSelf(BaseUIMenu* screen, bool destroy = false);
    // PopSelf of the first open screen with the identifier (layers upward, oldest first).
    static bool Pop(std::string_view identifier);
    // The virtual Pop of the layer's newest screen / of every screen of the layer, newest first.
    // Neither checks that the screens closed (a Pop may refuse).
    static void PopTop(eUILayer layer);
    static void PopAllLayer(eUILayer layer);

    // ---- Queries ----

    static bool IsPopupShown();
    // The newest open screen of the highest non-empty layer from `topLayer` down.
    static BaseUIMenu* GetCurrentMenu(eUILayer topLayer = eUILayer::AlwaysOnTop);
    static BaseUIMenu* GetCurrentMenuByLayer(eUILayer layer);
    // The first open screen with exactly this identifier (layers upward, oldest first).
    static BaseUIMenu* IsSpecificUIShown(std::string_view identifier);
    static int GetUIStackCount(eUILayer layer);
    // The open screen with the identifier, else the top cached one (left in the cache); loads nothing.
    static BaseUIMenu* GetMenu(std::string_view identifier, bool autoCreated = true);
    // Every open screen, layers upward, oldest first.
    static std::vector<BaseUIMenu*> GetAllOpenedUI();

    // Adopts an instance the stack did not load: an empty identifier becomes the object's name;
    // the instance goes onto that identifier's cache and is deactivated.
    static void AddUIToCache(BaseUIMenu* screen);
    // Destroys the closed instances marked destroyable; entries left empty are forgotten, so the
    // next push loads the template again. Open instances always survive.
    static void DestroyAllUICanDestroy();

    // ---- Canvas, overlay, dialogs, banner ----

    // The camera the canvas renders with, by object name.
    static void SetRenderCamera(std::string_view cameraName);
    // The code-built loading overlay; while it shows no key is routed.
    static void ShowSystemLoadingPopup(bool show);
    static bool IsSystemLoadingScreenShowing();
    static engine::GameObject* SystemLoadingPopupObject();
    // The platform's native alert with one / two buttons. An empty callback is skipped.
    static void OpenSystemPopupInfo(std::string title, std::string message, std::string buttonText,
                                    std::function<void()> callback);
    static void OpenSystemPopupConfirm(std::string title, std::string message, std::string yesText,
                                       std::string noText, std::function<void(bool)> callback);
    // Reserves a banner strip of `height` pixels at the top or bottom: the UI root (or only the
    // layer's root) shrinks to the rest and the Ads area covers the strip.
    static void SetAdsBannerSize(bool top, int height);
    static void SetAdsBannerSize(bool top, int height, eUILayer layer);
    // Height = ceil(Ads area width * ratio).
    static void SetAdsBannerSizeByRatio(bool top, float ratio);
    static void SetBannerBackgroundColor(engine::Color color);
    static void SetBannerBackgroundSprite(engine::Sprite* sprite);

    // ---- Loading without blocking (use_addressable has no effect) ----

    // TryCacheUI with the template loaded asynchronously; the new instance is deactivated when
    // `deactive` is set.
    static engine::Task<BaseUIMenu*> TryCacheUIAsync(std::string identifier, bool use_addressable = true,
                                                     bool deactive = true);
    // Awaits TryCacheUIAsync (nothing deactivated), then PushNoneCache. (The flag is a template
    // parameter so a callback lambda always picks the callback form below.)
    template <std::same_as<bool> B = bool>
    static engine::Task<BaseUIMenu*> PushAsync(std::string identifier, InitParams initParams = {},
                                               B use_addressable = true) {
        return PushAsyncTask(std::move(identifier), std::move(initParams), use_addressable);
    }
    static void PushAsync(std::string identifier, InitParams initParams, MenuCallback callback,
                          bool use_addressable = true);
    // Sets DefaultDataPath and pushes the default identifier asynchronously (an empty one too).
    template <std::same_as<bool> B = bool>
    static engine::Task<BaseUIMenu*> InitAsync(std::string rootPath, std::string defaultIdentifier,
                                               B use_addressable = true) {
        DefaultDataPath = std::move(rootPath);
        return PushAsyncTask(std::move(defaultIdentifier), {}, use_addressable);
    }
    static void InitAsync(std::string rootPath, std::string defaultIdentifier, MenuCallback callback,
                          bool use_addressable = true);

    // ---- Component ----

    float mLastKeyTime = -1.f;  // unscaled seconds; the earliest time the next key may be routed

    void Awake() override;
    void Update() override;

private:
    static CanvasManager* Stack();
    static engine::Task<BaseUIMenu*> PushAsyncTask(std::string identifier, InitParams initParams,
                                                   bool use_addressable);
    static BaseUIMenu* InstantiateTemplate(BaseUIMenu* tmpl, std::string_view identifier);
    void BuildHierarchy();
};

}  // namespace KivFramework::UI
