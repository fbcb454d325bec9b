#pragma once
// A UI stack on a screen canvas, and a recording screen registered under "UI/" + identifier.
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace uistack {

using KivFramework::UI::BaseUIMenu;
using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::InitParams;

// Everything the test screens did, in order ("<object name> <what>").
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class TestScreen : public BaseUIMenu {
    ENGINE_COMPONENT(TestScreen)

    int value = 0;  // a field that must survive the cache
    int inits = 0, safe = 0, next = 0, other = 0;
    bool refusePop = false;
    bool throwOnInit = false;
    InitParams lastParams;
    // What Init saw: its own MenuActiveTime, whether it was already in its layer's list, whether
    // it already was the last sibling.
    float activeTimeAtInit = -1.f;
    bool listedAtInit = false;
    bool lastSiblingAtInit = false;

    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Init(const InitParams& initParams) override {
        ++inits;
        lastParams = initParams;
        activeTimeAtInit = MenuActiveTime;
        listedAtInit = false;
        for (auto* s : CanvasManager::GetAllOpenedUI()) listedAtInit |= s == this;
        lastSiblingAtInit = IsLastSibling();
        Note("init");
        if (throwOnInit) throw std::runtime_error("half set up");
    }
    void Pop() override {
        Note("pop");
        if (!refusePop) BaseUIMenu::Pop();
    }
    void HandleSafeChoice() override { ++safe; }
    void HandleNextChoice() override { ++next; }
    void HandleOtherKeys() override { ++other; }

    bool IsLastSibling() const {
        const auto* parent = gameObject()->parent();
        return parent && gameObject()->GetSiblingIndex() == parent->childCount() - 1;
    }
    void Note(const std::string& what) const { Journal().push_back(gameObject()->name + " " + what); }
};

struct ScreenSetup {
    eUILayer layer = eUILayer::Popup;
    bool canDestroy = false;
    bool trackMenu = false;
    bool active = true;
    bool throwOnInit = false;
};

// Registers a template for `identifier` whose object is named after the part behind the last "/".
inline void RegisterScreen(const std::string& identifier, ScreenSetup setup = {}) {
    const std::string name = identifier.substr(identifier.rfind('/') + 1);
    engine::Resources::RegisterPrefab("UI/" + identifier, [name, setup] {
        auto root = engine::ui::CreateDetachedObject(name);
        auto* s = root->AddComponent<TestScreen>();
        s->_UILayer = setup.layer;
        s->_canDestroy = setup.canDestroy;
        s->_trackMenu = setup.trackMenu;
        s->throwOnInit = setup.throwOnInit;
        // A button in the middle of the screen, for press checks.
        engine::GameObject* b = engine::ui::CreateObject("Button", root.get());
        b->AddComponent<engine::Image>();
        b->AddComponent<engine::Button>();
        root->SetActive(setup.active);
        return root;
    });
}

inline TestScreen* Push(const std::string& identifier, const InitParams& params = {}) {
    return dynamic_cast<TestScreen*>(CanvasManager::Push(identifier, params));
}

inline size_t CachedCount(const std::string& identifier) {
    auto it = CanvasManager::UICached.find(identifier);
    return it == CanvasManager::UICached.end() ? 0 : it->second.size();
}

// The game scene's canvas object carrying the stack.
class UiStackTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
        canvasObject = engine::ui::CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        stack = canvasObject->AddComponent<CanvasManager>();
        RegisterScreen("Menu/HubMenu", {.layer = eUILayer::Menu});
        RegisterScreen("Menu/BattleMenu", {.layer = eUILayer::Menu, .trackMenu = true});
        RegisterScreen("Popup/RatePopup");
        RegisterScreen("Popup/WinPopup");
        RegisterScreen("Popup/TipPopup", {.canDestroy = true});
        RegisterScreen("Popup/BigPopup", {.canDestroy = true});
        RegisterScreen("Popup/TopBanner", {.layer = eUILayer::AlwaysOnTop});
        RegisterScreen("Popup/Backdrop", {.layer = eUILayer::Background});
    }

    engine::GameObject* canvasObject = nullptr;
    CanvasManager* stack = nullptr;
};

}  // namespace uistack
