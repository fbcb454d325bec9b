#pragma once
// Base of every menu and popup. A screen is a prefab registered under "UI/" + its identifier whose
// root carries a BaseUIMenu subclass; the UI stack (CanvasManager) instantiates it on the first
// push, calls Init on every push and keeps the closed instance for the next one.
//
//   class RatePopup : public KivFramework::UI::BaseUIMenu {
//       ENGINE_COMPONENT(RatePopup)
//       void Init(const InitParams& initParams) override;
//       void HandleSafeChoice() override { OnClickClose(); }
//   };
//   engine::Resources::RegisterPrefab("UI/Popup/RatePopup", [] {
//       auto root = engine::ui::CreateDetachedObject("RatePopup");
//       root->AddComponent<RatePopup>()->_UILayer = eUILayer::Popup;
//       return root;
//   });
#include "foundation/BaseUIComp.h"
#include "foundation/eUILayer.h"

#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace KivFramework::UI {

// One positional parameter of a push. Anything callable with no arguments (a lambda, a function
// pointer, a bound member) is kept as std::function<void()>, so a screen reads every callback one way
// whatever the caller wrote; a std::function the caller typed itself is kept as typed.
class InitParam : public std::any {
public:
    InitParam() = default;
    template <typename T>
    requires(!std::is_same_v<std::decay_t<T>, InitParam>) InitParam(T&& value)
        : std::any(Keep(std::forward<T>(value))) {}

private:
    template <typename T>
    struct TypedFunction : std::false_type {};
    template <typename R, typename... A>
    struct TypedFunction<std::function<R(A...)>> : std::true_type {};

    template <typename T>
    static decltype(auto) Keep(T&& value) {
        using V = std::decay_t<T>;
        if constexpr (!std::is_same_v<V, std::any> && !TypedFunction<V>::value && std::is_invocable_v<V&>)
            return std::function<void()>(std::forward<T>(value));
        else
            return std::forward<T>(value);
    }
};

// The positional parameters of a push; empty when the push gave none.
using InitParams = std::vector<InitParam>;

// The parameter at `index` when it holds a T; nullptr when there is none or it holds another kind.
template <typename T>
const T* GetParam(const InitParams& params, size_t index) {
    return index < params.size() ? std::any_cast<T>(&params[index]) : nullptr;
}
template <typename T>
T GetParamOr(const InitParams& params, size_t index, T fallback) {
    const T* v = GetParam<T>(params, index);
    return v ? *v : fallback;
}
// A text parameter given as std::string, std::string_view or a C string (a literal in the push
// list arrives as a C string).
std::string GetParamText(const InitParams& params, size_t index, std::string fallback = {});

class BaseUIMenu : public BaseUIComp {
    ENGINE_COMPONENT(BaseUIMenu)

    // Set on the template.
    eUILayer _UILayer = eUILayer::Menu;
    bool _Unique = true;         // exposed only; the stack never reads it
    bool _canDestroy = false;    // DestroyAllUICanDestroy may destroy the closed instance
    bool _trackMenu = false;     // report the active time when it closes (Menu layer only)
    // Set by the stack.
    std::string UIIdentifier;
    float MenuActiveTime = 0.f;  // seconds on top since the last push (unscaled)

    eUILayer UILayer() const { return _UILayer; }
    bool IsUnique() const { return _Unique; }
    bool CanDestroy() const { return _canDestroy; }
    bool TrackMenu() const { return _trackMenu; }
    void UpdateActiveTime(float seconds) { MenuActiveTime += seconds; }
    void ResetActiveTime() { MenuActiveTime = 0.f; }

    // Every push, after the instance was activated and appended to its layer; MenuActiveTime
    // still holds the previous opening's value here.
    virtual void Init(const InitParams& initParams);
    // Closes this screen back to its cache. Overrides run a closing animation first, or refuse.
    virtual void Pop();
    // The back key (Escape, the Android back button).
    virtual void HandleSafeChoice() {}
    // The confirm key (Return).
    virtual void HandleNextChoice() {}
    // Any other key.
    virtual void HandleOtherKeys() {}
};

}  // namespace KivFramework::UI
