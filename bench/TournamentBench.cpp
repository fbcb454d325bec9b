// The world tournament's bracket: one frame of an open bracket waiting on its clocks (eight cards,
// fourteen lines, the reveal clock), and a whole tournament played to the champion's chest with
// the three battles returned at once.
#include "bench/AllocationCounter.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigFlagCountry.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"
#include "menus/ResultTournamentPopup.h"
#include "menus/TournamentCharacterItem.h"
#include "menus/TournamentMenu.h"
#include "services/GameAds.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace engine;
using KivFramework::UI::BaseUIMenu;
using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;

namespace {

// Both benchmarks run on Fixture, which fills small config tables in memory, builds the canvas and
// service objects and registers the menus. The first opens the bracket, pushes its clocks far into
// the future and times single frames. The second drives a tournament through the menu stack: it
// waits for the finding menu, swaps it for the bracket again three times, then waits for the
// result popup. The global config pointers refer to the fixture's own members, so a fixture has to
// stay alive and in place while its menus are in use.
constexpr float kFrame = 1.f / 60.f;
// Used without the "UI/" prefix when the menu is looked up or popped; the prefab registration adds
// that prefix.
constexpr const char* kFinding = "Menu/FindingMenu";

struct Fixture {
    Fixture() {
        Engine::Reset();
        // Each fixture reseeds with the same number, so the engine's random draws start from the
        // same state in every tournament.
        Random::InitState(30);
        for (int id = 1; id <= 12; ++id) {
            ConfigFighterRecord r;
            r.id = id;
            r.name = "Fighter" + std::to_string(id);
            r.price_type = CurrencyType::ZENIE;
            r.hasMerge = true;
            for (int s = 0; s < 3; ++s) {
                SkinItem skin;
                skin.AvatarSkin = SpriteHandle("Avatar_" + std::to_string(id));
                // True for the last of the three skins only (s = 0 and 1 give false).
                skin.IsEventSkin = s == 2;
                r.skinItems.push_back(skin);
            }
            fighters.records.push_back(r);
        }
        ConfigFlagCountryRecord country;
        country.FlagName = "US";
        for (int i = 0; i < 20; ++i) country.NameList.push_back("Player" + std::to_string(i));
        countries.records.push_back(country);
        // These are plain pointers to members; the destructor clears them before the tables are
        // destroyed.
        ConfigDataManager::configFighter = &fighters;
        ConfigDataManager::configFlagCountry = &countries;
        GameObject* canvas = ui::CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasManager>();
        GameObject::Create("GameData")->AddComponent<GameData>()->SetData("");
        GameObject::Create("GlobalInfo")->AddComponent<GlobalInfo>();
        GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        GameObject::Create("GameManager")->AddComponent<GameManager>()->set_enabled(false);
        GameAds::SetSkipAds(true);
        TournamentMenu::RegisterPrefab();
        ResultTournamentPopup::RegisterPrefab();
        // A bare root with only a BaseUIMenu on the Menu layer: the benchmark needs to see it
        // shown and pop it, nothing more.
        Resources::RegisterPrefab(std::string("UI/") + kFinding, [] {
            auto root = ui::CreateDetachedObject("FindingMenu");
            root->AddComponent<BaseUIMenu>()->_UILayer = eUILayer::Menu;
            return root;
        });
        Engine::Tick(kFrame);
    }
    // Undoes the global state the constructor set. The body runs before the members are destroyed,
    // so the config pointers are null by the time the tables go.
    ~Fixture() {
        GameAds::SetSkipAds(false);
        ConfigDataManager::configFighter = nullptr;
        ConfigDataManager::configFlagCountry = nullptr;
        GameManager::ResetStatics();
        Engine::Reset();
    }
    // Sets the GameManager statics before the push, so they are in place when the menu opens.
    // Fighter 1 is the first record the fixture built.
    TournamentMenu* Open() {
        GameManager::isPlayTournament = true;
        GameManager::isInitTournament = false;
        GameManager::P1FighterID = {1};
        return dynamic_cast<TournamentMenu*>(CanvasManager::Push(TournamentMenu::kIdentifier, {1, 0}));
    }
    // Frames ticked until `done` holds.
    template <typename P>
    long long TickUntil(P done, int maxFrames = 100000) {
        long long n = 0;
        // The condition is tested before each tick, so one that already holds returns 0. After
        // maxFrames ticks the loop gives up without an error, so a caller that must know the
        // outcome has to test it again.
        for (; n < maxFrames && !done(); ++n) Engine::Tick(kFrame);
        return n;
    }
    ConfigFighter fighters;
    ConfigFlagCountry countries;
};

void BM_BracketFrame(benchmark::State& state) {
    Fixture f;
    TournamentMenu* menu = f.Open();
    // Arrivals far away and a stage whose reveals are still to come: every clock is counting.
    for (const auto& card : menu->listCharacterItem) card->SetTimeShow(1e9f);
    // At 60 frames a second, 1e9 seconds is 6e10 frames, so these clocks do not run out during a
    // run.
    menu->listTimeFinishMatch = {-1.f, 1e9f, 1e9f, 1e9f};
    menu->startRunLine = true;
    for (int i = 0; i < 120; ++i) Engine::Tick(kFrame);
    long long allocs = 0, frames = 0;
    for (auto _ : state) {
        // Read around each tick, so allocations made outside Engine::Tick are not counted.
        const long long before = bench::Allocations();
        Engine::Tick(kFrame);
        allocs += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames ? frames : 1));
}
BENCHMARK(BM_BracketFrame);

// Three won battles and the simulated rest, at 60 frames a second of game time, to the opened chest.
void BM_WholeTournament(benchmark::State& state) {
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that it can be destroyed by reset() while the timer is paused;
        // building and tearing down the scene stay out of the figure.
        auto f = std::make_unique<Fixture>();
        state.ResumeTiming();
        f->Open();
        // No fight is run: as soon as the finding menu shows, it is popped and the bracket pushed
        // back.
        for (int battle = 0; battle < 3; ++battle) {
            frames += f->TickUntil([] { return CanvasManager::IsSpecificUIShown(kFinding) != nullptr; });
            CanvasManager::Pop(kFinding);
            CanvasManager::Push(TournamentMenu::kIdentifier, {false});
        }
        frames += f->TickUntil([] { return CanvasManager::IsSpecificUIShown(ResultTournamentPopup::kIdentifier) != nullptr; });
        // Looked up again because TickUntil may have stopped at its frame limit; the result is
        // then null and the run is reported as an error.
        auto* result = dynamic_cast<ResultTournamentPopup*>(CanvasManager::IsSpecificUIShown(ResultTournamentPopup::kIdentifier));
        if (!result) {
            state.SkipWithError("the tournament did not reach its result");
            break;
        }
        result->ShowReward();
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
    // frames adds up over all iterations, so the division gives the mean length of one tournament.
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WholeTournament)->Unit(benchmark::kMillisecond);

}  // namespace
