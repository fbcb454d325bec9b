// The UI layer's hot paths: pressing a button on a busy screen (raycast over every canvas), a
// layout pass, and scrolling a recycling list.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Press.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Times three UI paths, each on a scene built from a reset engine and driven by direct calls,
// without ticking frames. Box sets both anchors and the pivot to zero, so a child's position and
// size are plain offsets from one corner of its parent; the press benchmark lays out its buttons
// with it. The layout and scrolling benchmarks each work on a single container.
GameObject* Box(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    GameObject* go = ui::CreateObject(name, parent);
    auto* rt = RectTransform::Of(go);
    rt->set_anchors(Vector2(0.f), Vector2(0.f));
    rt->set_pivot(Vector2(0.f));
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition(pos);
    return go;
}

// Ten full-screen panels of 30 buttons with a label each (about 700 objects).
void BM_PressOnBusyScreen(benchmark::State& state) {
    Engine::Reset();
    GameObject* canvas = ui::CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Button* target = nullptr;
    int clicks = 0;
    for (int p = 0; p < 10; ++p) {
        GameObject* panel = ui::CreateObject("Panel" + std::to_string(p), canvas);
        RectTransform::Of(panel)->StretchToParent();
        for (int i = 0; i < 30; ++i) {
            // Five columns and six rows: i = 29 gives column 4, row 5, so position (800, 1500).
            // Each panel repeats the same positions, so ten buttons lie on top of each other at
            // every spot.
            GameObject* b = Box(panel, "B" + std::to_string(i), {float(i % 5) * 200.f, float(i / 5) * 300.f}, {180, 100});
            b->AddComponent<Image>();
            // Overwritten on every pass, so it ends as B29 of Panel9, the last button created.
            target = b->AddComponent<Button>();
            ui::CreateObject("Label", b)->AddComponent<Text>()->raycastTarget = false;
        }
    }
    target->onClick.AddListener([&] { ++clicks; });
    for (auto _ : state) benchmark::DoNotOptimize(ui::Press(target));
    Engine::Reset();
}
BENCHMARK(BM_PressOnBusyScreen);

void BM_GridLayoutOf100(benchmark::State& state) {
    Engine::Reset();
    GameObject* go = ui::CreateObject("Grid");
    RectTransform::Of(go)->set_sizeDelta({1080, 1920});
    auto* g = go->AddComponent<GridLayoutGroup>();
    // Turned off before the children are added, leaving the layout to the explicit Rebuild calls
    // in the loop.
    g->autoRebuild = false;
    for (int i = 0; i < 100; ++i) ui::CreateObject("C" + std::to_string(i), go)->AddComponent<Image>();
    for (auto _ : state) g->Rebuild();
    Engine::Reset();
}
BENCHMARK(BM_GridLayoutOf100);

void BM_RecyclingListScroll(benchmark::State& state) {
    Engine::Reset();
    auto tmpl = ui::CreateDetachedObject("Cell");
    ui::CreateObject("Label", tmpl.get())->AddComponent<Text>();
    GameObject* go = ui::CreateObject("List");
    RectTransform::Of(go)->set_sizeDelta({1080, 1600});
    auto* list = go->AddComponent<RecyclingList>();
    // The list gets a raw pointer while tmpl keeps ownership; tmpl lives until the function
    // returns, after Engine::Reset.
    list->cellTemplate = tmpl.get();
    // 100 cells of 229 give 22900 of content in a 1600 high view. The fill callback relies on the
    // label being the template's first child.
    list->SetDataSource(
        nullptr, [] { return 100; }, [](int) { return 229.f; },
        [](GameObject* v, int i) { v->GetChild(0)->GetComponent<Text>()->text = std::to_string(i); });
    list->ReloadData();
    float pos = 0.f;
    for (auto _ : state) {
        // A step of 37 against cells of 229 crosses into a new cell about every sixth call; past
        // the end the position jumps back to 0.
        pos += 37.f;
        if (pos > list->ScrollSize()) pos = 0.f;
        list->SetScrollPosition(pos);
    }
    Engine::Reset();
}
BENCHMARK(BM_RecyclingListScroll);

}  // namespace
