#pragma once
// The game booted to the real hub, with recording stand-ins for the popups of the entry chain
// that the game does not provide yet: each closes when its "ButtonClose" is pressed. Everything
// is pressed through the UI driver.
#include "BootFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Press.h"
#include "engine/ui/RectTransform.h"
#include "foundation/UiDriver.h"
#include "menus/ChooseFighterMenu_Merge.h"
#include "menus/ChooseHeroItem.h"
#include "state/GlobalInfo.h"

#include <string>
#include <vector>

namespace hub {

using boot::Calls;
using KivFramework::UI::BaseUIMenu;
using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::InitParams;
using KivFramework::UI::UiDriver;

class ChainPopupStandIn : public BaseUIMenu {
    ENGINE_COMPONENT(ChainPopupStandIn)
    void Init(const InitParams& p) override {
        BaseUIMenu::Init(p);
        boot::Calls().push_back(UIIdentifier);
    }
    void Awake() override {
        if (engine::Button* b = engine::ui::FindButton(gameObject(), "ButtonClose")) {
            engine::Ref<ChainPopupStandIn> self(this);
            b->onClick.AddListener(this, [self] {
                if (self) self->Pop();
            });
        }
    }
};

inline void RegisterChainPopup(const std::string& identifier) {
    const std::string name = identifier.substr(identifier.rfind('/') + 1);
    engine::Resources::RegisterPrefab("UI/" + identifier, [name] {
        auto root = engine::ui::CreateDetachedObject(name);
        engine::RectTransform::Of(root.get())->StretchToParent();
        root->AddComponent<ChainPopupStandIn>()->_UILayer = eUILayer::Popup;
        root->AddComponent<engine::Image>();  // takes the touches meant for the hub
        engine::GameObject* b = engine::ui::CreateObject("ButtonClose", root.get());
        b->AddComponent<engine::Image>();
        b->AddComponent<engine::Button>();
        return root;
    });
}

class HubTest : public boot::BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        ChooseFighterMenu_Merge::RegisterPrefab();
    }
    ChooseFighterMenu_Merge* TheHub() const {
        return dynamic_cast<ChooseFighterMenu_Merge*>(UiDriver::OpenScreen(GlobalInfo::UIChooseFighterMenu));
    }
    // Runs frames until the hub is the top screen with its entry chain done.
    ChooseFighterMenu_Merge* WaitForHub(float seconds = 10.f) {
        ChooseFighterMenu_Merge* hub = nullptr;
        EXPECT_TRUE(UiDriver::RunUntil(
            [this, &hub] {
                // The rating popup of the entry chain is closed as a person would.
                if (BaseUIMenu* top = UiDriver::TopScreen(); top && top->UIIdentifier == "Popup/RatePopup")
                    UiDriver::Press(top, "ButtonClose");
                hub = TheHub();
                // A new-hero reveal after the chain keeps the cards untouchable until it ends.
                return hub && UiDriver::TopScreen() == hub && !hub->isChainRunning && hub->Holder->interactable;
            },
            seconds))
            << "top " << (UiDriver::TopScreen() ? UiDriver::TopScreen()->UIIdentifier : std::string("none")) << ", chain "
            << (hub ? hub->isChainRunning : -1) << ", holder " << (hub && hub->Holder ? hub->Holder->interactable : -1);
        return hub;
    }
    // A later visit: the menus closed and the hub pushed again, as a return from a battle does.
    void Revisit() {
        CanvasManager::PopAllLayer(eUILayer::Popup);
        CanvasManager::PopAllLayer(eUILayer::Menu);
        CanvasManager::Push(GlobalInfo::UIChooseFighterMenu);
    }
    // The hub of a player at `progress` past the first battle, with the hand tutorial seen.
    ChooseFighterMenu_Merge* HubAt(int progress) {
        Boot();
        GlobalInfo::IsInTutorialBattle = false;
        boot::Data().SetHasShowTutorialMainMenuMerge(true);
        boot::Data().SetStoryModeProgress(progress);
        if (!WaitForHub()) return nullptr;
        Revisit();
        return WaitForHub();
    }
    static std::string Card(int position) { return "listFighterChoose[" + std::to_string(position) + "].buttonItem"; }
};

}  // namespace hub
