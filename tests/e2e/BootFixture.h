#pragma once
// The boot as the game runs it: the start scene, the filter, the game scene over the packaged
// content, and frames until the boot has asked for the hub. Screens the game does not provide yet
// (the hub and the battle-flow screens) are stood in for by recording screens.
#include "app/GameHalves.h"
#include "combat/BattleMenu.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/os/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/MediationSdk.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"
#include "foundation/SaveGameManager.h"
#include "menus/FindingMenu.h"
#include "menus/TournamentMenu.h"
#include "services/AdsTrackingHooks.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameScene.h"

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <vector>

namespace boot {

using KivFramework::SaveGameManager;
using KivFramework::UI::BaseUIMenu;
using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::InitParams;

// The player record the boot loaded.
inline GameData& Data() {
    return *GameData::I();
}

// What the stand-in screens were asked to do, in order.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// The hub as the boot reaches it: when it opened, and what it was given.
class HubStandIn : public BaseUIMenu {
    ENGINE_COMPONENT(HubStandIn)
    int inits = 0;
    float openedAt = -1.f;
    int openedFrame = -1;
    InitParams params;
    void Init(const InitParams& initParams) override {
        ++inits;
        openedAt = engine::Time::time();
        openedFrame = engine::Time::frameCount();
        params = initParams;
    }
};

class BattleMenuStandIn : public BattleMenu {
    ENGINE_COMPONENT(BattleMenuStandIn)
    // Tenths of a second away, and the interrupt threshold.
    void ActionWhenBackGame(float t, float limit) override {
        Calls().push_back("battle " + std::to_string(static_cast<int>(t * 10.f + 0.5f)) + " " +
                          std::to_string(static_cast<int>(limit)));
    }
};

class TournamentMenuStandIn : public TournamentMenu {
    ENGINE_COMPONENT(TournamentMenuStandIn)
    // Only the screen is needed: no bracket is drawn, so it does not refuse to open.
    void Init(const KivFramework::UI::InitParams& initParams) override {
        KivFramework::UI::BaseUIMenu::Init(initParams);
    }
    void BackToMainMenu() override { Calls().push_back("tournament back"); }
};

class FindingMenuStandIn : public FindingMenu {
    ENGINE_COMPONENT(FindingMenuStandIn)
    void BackMainMenu() override { Calls().push_back("finding back"); }
};

template <typename T>
void RegisterStandIn(const std::string& identifier) {
    const std::string name = identifier.substr(identifier.rfind('/') + 1);
    engine::Resources::RegisterPrefab("UI/" + identifier, [name] {
        auto root = engine::ui::CreateDetachedObject(name);
        root->AddComponent<T>()->_UILayer = eUILayer::Menu;
        return root;
    });
}

class BootTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Calls().clear();
        WireGameScene();
        // Adverts load quickly and complete, so the interrupt advert has one to show.
        engine::sdk::MediationSdk::EnableAutomaticMode(0.2f);
        ProbeInterstitials();
        pushedId = CanvasManager::EventOnMenuPushed.Add(
            [this](BaseUIMenu* screen) { pushed.push_back(screen ? screen->UIIdentifier : "?"); });
    }
    void TearDown() override {
        CanvasManager::EventOnMenuPushed.Remove(pushedId);
        engine::sdk::MediationSdk::DisableAutomaticMode();
        KivFramework::Ads::AdsTrackingHooks::Clear();
        EngineTest::TearDown();
    }

    // The game scene with its game halves, as the host starts it.
    static void WireGameScene() {
        GameHalves::Wire();
        GameScene::Register();
    }
    // The device comes online: the advert loops start loading.
    void GoOnline() {
        engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        StepSeconds(4.f);
    }
    // Records the interstitials asked for, in front of whatever the advert readiness hook already
    // does: the tracking hub takes that hook over when it starts, so Boot() probes again after it.
    void ProbeInterstitials() {
        using KivFramework::Ads::AdsTrackingHooks;
        auto wired = AdsTrackingHooks::TrackAdsReady;
        const int generation = ++probeGeneration;  // an older probe still in the chain stays quiet
        AdsTrackingHooks::TrackAdsReady = [this, wired, generation](KivFramework::Ads::AdsType type,
                                                                    KivFramework::Ads::AdsParams& params) {
            if (generation == probeGeneration && type == KivFramework::Ads::AdsType::Interstitial)
                interstitialsAsked.push_back(params["location"]);
            if (wired) wired(type, params);
        };
    }
    int probeGeneration = 0;
    // Interstitials handed to the network for this location.
    size_t InterstitialsAskedBy(const std::string& location) const {
        return static_cast<size_t>(std::count(interstitialsAsked.begin(), interstitialsAsked.end(), location));
    }
    std::vector<std::string> interstitialsAsked;

    void WithHub() { RegisterStandIn<HubStandIn>("Menu/ChooseFighterMenuNew"); }
    HubStandIn* Hub() const {
        return dynamic_cast<HubStandIn*>(CanvasManager::IsSpecificUIShown("Menu/ChooseFighterMenuNew"));
    }

    // Loads the start scene and runs frames until the boot has asked for the hub.
    GameManager* Boot() {
        engine::SceneManager::LoadScene(GameScene::kStartSceneIndex);
        const bool done = RunUntil(
            [] {
                const GameManager* gm = GameManager::Live();
                return gm && gm->IsBootFinished();
            },
            10.f);
        EXPECT_TRUE(done) << "the boot did not reach the hub";
        ProbeInterstitials();
        return GameManager::Live();
    }

    // A second start of the app over the same data folder.
    void Restart() {
        engine::Engine::Reset();
        pushed.clear();
        WireGameScene();
    }

    // The stored text of a record, read back from the save file.
    std::optional<engine::Json> SavedRecord(const std::string& name) {
        std::string text;
        if (!SaveGameManager::I()->LoadFromFile(SaveGameManager::MANDATORY_SAVE_NAME, text, false))
            return std::nullopt;
        auto dict = SaveGameManager::ParseFileText(text);
        if (!dict) return std::nullopt;
        auto it = dict->find(name);
        if (it == dict->end()) return std::nullopt;
        return engine::ParseJson(it->second);
    }
    std::optional<std::vector<std::string>> SavedNames() {
        std::string text;
        if (!SaveGameManager::I()->LoadFromFile(SaveGameManager::MANDATORY_SAVE_NAME, text, false))
            return std::nullopt;
        auto j = engine::ParseJson(text);
        if (!j || !j->contains("_keys")) return std::nullopt;
        return (*j)["_keys"].get<std::vector<std::string>>();
    }
    int SavedCash() {
        auto r = SavedRecord("SaveGameData");
        return r ? r->value("SoftCurrency", -1) : -1;
    }

    std::vector<std::string> pushed;
    uint64_t pushedId = 0;
};

}  // namespace boot
