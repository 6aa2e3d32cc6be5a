// The scene calls each per-frame hook only on components that declare it: inherited hooks still
// run, in the order the components were added, across removals that compact the lists.
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::kFrameHooks;

struct Log {
    std::vector<std::string> lines;
};

struct Ticker : Component {
    Log* log;
    std::string name;
    Ticker(Log* l, std::string n) : log(l), name(std::move(n)) {}
    void Update() override { log->lines.push_back(name + ".update"); }
};
// Declares nothing itself: Update comes from its base.
struct QuietTicker : Ticker {
    using Ticker::Ticker;
};
struct Stepper : Component {
    Log* log;
    explicit Stepper(Log* l) : log(l) {}
    void FixedUpdate() override { log->lines.push_back("step"); }
    void LateUpdate() override { log->lines.push_back("late"); }
};
struct Inert : Component {};

static_assert(kFrameHooks<Inert> == 0);
static_assert(kFrameHooks<Ticker> == 1);
static_assert(kFrameHooks<QuietTicker> == 1);
static_assert(kFrameHooks<Stepper> == 6);

TEST(FrameHooks, DeclaredHooksRunInOrderAcrossRemovals) {
    engine::Scene scene;
    Log log;
    engine::GameObject* a = scene.CreateObject("a");
    a->AddComponent<Inert>();
    auto* first = a->AddComponent<Ticker>(&log, "first");
    a->AddComponent<Stepper>(&log);
    engine::GameObject* b = scene.CreateObject("b");
    b->AddComponent<QuietTicker>(&log, "second");
    b->AddComponent<Inert>();
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"first.update", "second.update", "step", "late"}));

    // Removing one compacts the lists; the others keep their order, and a newcomer goes last.
    scene.Destroy(first);
    scene.Frame(1.0 / 60.0);
    a->AddComponent<Ticker>(&log, "third");
    b->AddComponent<Ticker>(&log, "fourth");
    log.lines.clear();
    scene.Frame(1.0 / 60.0); // the newcomers start this frame
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"second.update", "third.update", "fourth.update", "step", "late",
                                        "second.update", "third.update", "fourth.update", "step", "late"}));
}

} // namespace
