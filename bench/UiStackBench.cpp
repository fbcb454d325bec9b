// The UI stack's hot path: opening a screen that is already cached, and closing it back to the
// cache (an activation, the list bookkeeping and the events; no template load).
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"

#include <benchmark/benchmark.h>

using namespace engine;
using KivFramework::UI::BaseUIMenu;
using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;

namespace {

// A screen of a typical popup's size: a backdrop, a title, a body text and three buttons with labels.
void RegisterScreen(const std::string& identifier, eUILayer layer) {
    Resources::RegisterPrefab("UI/" + identifier, [layer] {
        auto root = ui::CreateDetachedObject("BenchScreen");
        root->AddComponent<BaseUIMenu>()->_UILayer = layer;
        ui::CreateObject("Backdrop", root.get())->AddComponent<Image>();
        ui::CreateObject("Title", root.get())->AddComponent<Text>()->text = "Title";
        ui::CreateObject("Body", root.get())->AddComponent<Text>()->text = "Body";
        for (int i = 0; i < 3; ++i) {
            GameObject* b = ui::CreateObject("Button" + std::to_string(i), root.get());
            b->AddComponent<Image>();
            b->AddComponent<Button>();
            ui::CreateObject("Label", b)->AddComponent<Text>()->text = "OK";
        }
        return root;
    });
}

struct Fixture {
    Fixture() {
        Engine::Reset();
        GameObject* canvas = ui::CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasManager>();
        RegisterScreen("Popup/BenchPopup", eUILayer::Popup);
        // A menu below and a listener on each event, as in the game.
        RegisterScreen("Menu/BenchMenu", eUILayer::Menu);
        CanvasManager::Push("Menu/BenchMenu");
        CanvasManager::EventOnMenuPushed.Add([](BaseUIMenu* s) { benchmark::DoNotOptimize(s); });
        CanvasManager::EventOnMenuPopped.Add([](BaseUIMenu* s) { benchmark::DoNotOptimize(s); });
        screen = CanvasManager::Push("Popup/BenchPopup");
        CanvasManager::PopSelf(screen);
    }
    ~Fixture() { Engine::Reset(); }
    BaseUIMenu* screen = nullptr;
};

void BM_PushCachedScreen(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CanvasManager::Push("Popup/BenchPopup"));
        state.PauseTiming();
        CanvasManager::PopSelf(f.screen);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PushCachedScreen);

void BM_PopScreenToCache(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        state.PauseTiming();
        CanvasManager::Push("Popup/BenchPopup");
        state.ResumeTiming();
        benchmark::DoNotOptimize(CanvasManager::Pop("Popup/BenchPopup"));
    }
}
BENCHMARK(BM_PopScreenToCache);

// Both in one iteration, without the timer pauses (which cost about as much as the work).
void BM_PushAndPopCachedScreen(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CanvasManager::Push("Popup/BenchPopup"));
        benchmark::DoNotOptimize(CanvasManager::PopSelf(f.screen));
    }
}
BENCHMARK(BM_PushAndPopCachedScreen);

}  // namespace
