// Cost of one interface frame: layout, hit test and draw list for a menu-sized canvas.
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace engine;

// A scrolling list of `rows` entries, each an image with a label and a button, in a vertical
// layout group: the shape of the upgrade and leaderboard screens.
struct ListCanvas {
    Scene scene;
    ui::UiSystem* system = scene.AddSystem<ui::UiSystem>(scene);
    explicit ListCanvas(int rows) {
        system->SetScreenSize({1080, 1920});
        GameObject* root = scene.CreateObject("canvas");
        root->AddComponent<ui::Canvas>();
        GameObject* list = scene.CreateObject("list", root);
        list->AddComponent<ui::RectTransform>()->StretchToParent();
        auto* v = list->AddComponent<ui::VerticalLayoutGroup>();
        v->spacing = 8;
        v->childControlWidth = true;
        for (int i = 0; i < rows; ++i) {
            GameObject* row = scene.CreateObject("row", list);
            row->AddComponent<ui::RectTransform>()->sizeDelta = {600, 90};
            row->AddComponent<ui::Image>()->color = {0.2f, 0.2f, 0.3f, 1};
            GameObject* label = scene.CreateObject("label", row);
            label->AddComponent<ui::RectTransform>()->StretchToParent();
            auto* t = label->AddComponent<ui::Text>();
            t->text = "Upgrade <b>" + std::to_string(i) + "</b> level 12";
            t->richText = true;
            t->raycastTarget = false;
            GameObject* button = scene.CreateObject("buy", row);
            button->AddComponent<ui::RectTransform>()->SetAnchoredBox({1, 0.5f}, {-60, 0}, {100, 70});
            button->AddComponent<ui::Image>();
            button->AddComponent<ui::Button>();
        }
    }
};

void BM_UiFrame(benchmark::State& state) {
    ListCanvas canvas(static_cast<int>(state.range(0)));
    ui::DrawList list;
    for (auto _ : state) {
        canvas.system->PointerDown(0, {540, 960});
        canvas.system->PointerUp(0, {540, 960});
        canvas.system->BuildDrawList(list);
        benchmark::DoNotOptimize(list.count);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiFrame)->Arg(20)->Arg(100);

} // namespace

BENCHMARK_MAIN();
