// Cost of building a small authored object (a zombie-sized tree with references) from a template.
#include "engine/data/Template.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

namespace data = engine::data;

// Holds plain values and both kinds of reference, so instantiating it covers setting fields as
// well as resolving paths.
struct Part : engine::Component {
    int hp = 1;
    float mult = 1.0f;
    data::ObjectRef bone;
    data::ComponentRef<Part> parent;
};
// The strings are the keys used under "fields" in the JSON, so renaming one here means renaming it
// in the data.
template <class V> void visit(Part& p, V& v) {
    v("hp", p.hp);
    v("mult", p.mult);
    v("bone", p.bone);
    v("parent", p.parent);
}

void BM_InstantiateTemplate(benchmark::State& state) {
    data::ComponentRegistry registry;
    // The type name has to be registered before the template that uses it is validated.
    registry.Register<Part>("Part");
    data::TemplateLibrary library(registry);
    data::LoadErrors errors;
    // Eight objects with seven Parts (Hips has none), six parent references and one bone
    // reference.
    auto json = data::ParseJson(R"({"id": "zombie", "root": {
        "components": [{"type": "Part", "fields": {"hp": 30}}],
        "children": [
          {"name": "Hips", "children": [
            {"name": "Spine", "components": [{"type": "Part", "fields": {"bone": "Hips/Spine", "parent": "."}}],
             "children": [{"name": "Head", "components": [{"type": "Part", "fields": {"mult": 2, "parent": "."}}]},
                          {"name": "ArmL", "components": [{"type": "Part", "fields": {"parent": "."}}]},
                          {"name": "ArmR", "components": [{"type": "Part", "fields": {"parent": "."}}]}]},
            {"name": "LegL", "components": [{"type": "Part", "fields": {"parent": "."}}]},
            {"name": "LegR", "components": [{"type": "Part", "fields": {"parent": "."}}]}]}]}})",
                                "zombie.json", errors);
    library.AddJson(*json, "zombie.json", errors);
    if (!library.Validate(errors) || !errors.empty()) {
        state.SkipWithError("template did not load");
        return;
    }
    engine::Scene scene;
    // Looked up once, so that the search by id is not timed.
    const data::Template* t = library.Find("zombie");
    for (auto _ : state) {
        engine::GameObject* z = library.Instantiate(*t, scene);
        benchmark::DoNotOptimize(z);
        // Destroying and flushing in each pass keeps the scene from growing; the reported time
        // therefore includes the teardown.
        scene.Destroy(z);
        scene.FlushDestroyed();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateTemplate);

} // namespace

BENCHMARK_MAIN();
