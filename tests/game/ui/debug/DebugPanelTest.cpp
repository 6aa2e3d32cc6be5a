// The debug panel built from its template: the application's functions, the A/B cohorts and the
// run's seed, against a fake application.
#include "engine/data/Template.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/CoreController.h"
#include "game/core/CoreDef.h"
#include "game/publisher/MetaQuill.h"
#include "game/save/VersionData.h"
#include "game/toolkit/abtests/ABFeaturesController.h"
#include "game/ui/GameUI.h"
#include "game/ui/debug/UIDebug.h"
#include "game/ui/debug/UIDebugSeed.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

// Builds the debug panel from its real template and presses its buttons against an application
// that only records what was asked. The fixture puts a core, a cohort provider, a publisher and a
// features controller in the scene, then gives the panel its library and application. The panel
// fills itself on its first active frame, so tests set their functions first and step one frame
// before reading buttons or labels. Presses then lead back to the recorded calls, to the core's
// seed or to sub-lists opened in the panel's container.
class FakeDebugApp : public UIDebugApp {
public:
    std::vector<DebugFunction> functions;
    std::vector<std::string> cohorts; // every cohort forced, "" for a clear
    int resets = 0;
    int quits = 0;
    CoreController* core = nullptr;
    const std::vector<DebugFunction>& DebugFunctions() override { return functions; }
    void ResetData() override { ++resets; }
    void SetPlayerCohort(const std::string& c) override { cohorts.push_back(c); }
    void QuitToStart() override { ++quits; }
    CoreController* Core() const override { return core; }
};

// Gives entries a background colour unlike plain white or black, so a test can tell that it
// reached the button's image. It has no alpha of its own; the button shows it with alpha 1.
DebugFunction Fn(std::string name, std::function<void()> fn, bool newLine = false) {
    DebugFunction f;
    f.name = std::move(name);
    f.function = std::move(fn);
    f.newLine = newLine;
    f.bgColor = {0.2f, 0.4f, 0.6f};
    return f;
}

// Owns the templates, the definitions and the scene they are used in. Tests reach the panel
// through pointers to components that belong to the scene.
class DebugPanel : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameUiComponents(registry_);
        library_ = std::make_unique<engine::data::TemplateLibrary>(registry_);
        engine::data::LoadErrors errors;
        ASSERT_TRUE(library_->LoadFolder(std::string(HORDE_CONTENT_DIR) + "/ui", errors));
        // The core receives the address of the fixture's coreDef_, which must stay alive as long
        // as the component does.
        core_ = scene.CreateObject("Core")->AddComponent<CoreController>(&coreDef_, 5);
        app.core = core_;

        // Cohorts "A" and "B" (plus the implicit control); features also name "Z" and "B".
        provider_ =
            scene.CreateObject("Cohorts")->AddComponent<VARN::Toolkit::ABTests::ToolkitABCohortProvider>(3u);
        provider_->cohortsDef = {0.5f, {"A", "B"}};
        scene.CreateObject("Publisher")
            ->AddComponent<VARN::MetaQuill>(
                VARN::MetaQuillDef{provider_->handle<VARN::Toolkit::ABTests::ToolkitABCohortProvider>()});
        auto* features =
            scene.CreateObject("Features")->AddComponent<VARN::Toolkit::ABTests::ABFeaturesController>();
        // "B" is also one of the provider's cohorts and "Z" appears in both features. The cohort
        // list must therefore leave out the second "B" and show "Z" once.
        features->def.features = {{"bigChests", false, {{"B", true}, {"Z", true}}},
                                  {"fastZombies", false, {{"Z", false}}}};

        engine::GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* go = library_->Instantiate("debug_panel", scene, canvas);
        ASSERT_NE(go, nullptr);
        panel_ = go->GetComponent<UIDebug>();
        ASSERT_NE(panel_, nullptr);
        // Library and application are set before any frame runs, because the panel needs both when
        // it fills itself.
        panel_->library = library_.get();
        panel_->SetApp(&app);
        seed_ = go->GetComponentInChildren<UIDebugSeed>(true);
        ASSERT_NE(seed_, nullptr);
    }
    // Members are destroyed in reverse order, so coreDef_, the library and the registry would go
    // before the scene. Clearing the scene here removes the components that use them while they
    // still exist.
    void TearDown() override { scene.Clear(); }
    engine::GameObject& Lists() { return *panel_->dynamicDebugListsContainer.get(); }
    // The buttons of a container, line by line.
    static std::vector<std::vector<engine::ui::Button*>> Lines(engine::GameObject& container) {
        // Returns one inner list for each active line; inactive children are skipped and do not
        // shift the indices. The pointers are not owned and go stale once their list is destroyed.
        std::vector<std::vector<engine::ui::Button*>> out;
        for (engine::GameObject* line : container.children()) {
            if (!line->activeSelf()) {
                continue;
            }
            out.emplace_back();
            line->GetComponentsInChildren(out.back(), false);
        }
        return out;
    }
    static std::string Name(engine::ui::Button* b) { return b->gameObject().name(); }

    engine::Scene scene;
    FakeDebugApp app;
    UIDebug* panel_ = nullptr;
    UIDebugSeed* seed_ = nullptr;
    CoreController* core_ = nullptr;

private:
    engine::data::ComponentRegistry registry_;
    std::unique_ptr<engine::data::TemplateLibrary> library_;
    CoreDef coreDef_;
    VARN::Toolkit::ABTests::ToolkitABCohortProvider* provider_ = nullptr;
};

TEST_F(DebugPanel, ListsTheFunctionsByLineAndRunsTheActionOrOpensTheSubList) {
    // Each action adds a different power of ten, so the total tells which ones ran: 1, then 11,
    // then 111.
    int ran = 0;
    DebugFunction both = Fn(
        "BOTH", [&] { ran += 10; }, true);
    both.functions = std::vector<DebugFunction>{Fn("NEVER", [] {})};
    DebugFunction sub;
    sub.name = "MORE";
    sub.functions = std::vector<DebugFunction>{Fn("DEEP", [&] { ran += 100; }), Fn(
                                                                                    "DEEPER", [] {}, true)};
    DebugFunction none;
    none.name = "NOTHING";
    // "BOTH" asks for a new line and "NOTHING" does not, so the four entries fall into two lines
    // of two: WIN and MORE, then BOTH and NOTHING.
    app.functions = {Fn("<color=\"blue\">W</color>IN", [&] { ++ran; }), sub, both, none};
    scene.Frame(1.0 / 60.0); // first frame active: the panel fills itself

    const auto lines = Lines(*panel_->dynamicParentLayout.get());
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 2u);
    ASSERT_EQ(lines[1].size(), 2u);
    EXPECT_EQ(lines[1][0]->gameObject().name(), "BOTH");
    auto* label = lines[0][0]->gameObject().GetComponentInChildren<engine::ui::Text>();
    // The quotes inside the colour tag are dropped on the way to the label, while the tag itself
    // stays.
    EXPECT_EQ(label->text, "<color=blue>W</color>IN");
    EXPECT_EQ(lines[0][0]->GetComponent<engine::ui::Image>()->color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));

    lines[0][0]->Press();
    EXPECT_EQ(ran, 1);
    lines[1][0]->Press(); // an action and a sub-list: the action only
    EXPECT_EQ(ran, 11);
    EXPECT_TRUE(Lists().children().empty());
    lines[1][1]->Press(); // neither: nothing
    EXPECT_TRUE(Lists().children().empty());

    lines[0][1]->Press(); // the sub-list opens as a list of its own
    ASSERT_EQ(Lists().children().size(), 1u);
    // This reference is valid until the list is closed. After the frame that follows the close
    // button, the component is gone and must not be touched.
    UIDebugDynamicList& list = *Lists().children()[0]->GetComponent<UIDebugDynamicList>();
    const auto inner = Lines(list.Container());
    // "DEEPER" asks for a new line, so the sub-list splits its entries the same way as the main
    // panel.
    ASSERT_EQ(inner.size(), 2u);
    inner[0][0]->Press();
    EXPECT_EQ(ran, 111);
    list.btnClose.get()->Press();
    scene.Frame(1.0 / 60.0);
    EXPECT_TRUE(Lists().children().empty()) << "closing destroys the list";
}

TEST_F(DebugPanel, ShowsTheVersionAndCohortAndForcesACohort) {
    scene.Frame(1.0 / 60.0);
    const std::string info = panel_->infos.get()->text;
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The cohort name after it is left unchecked.
    EXPECT_EQ(
        info.rfind("Version : " + VersionUtils::GetVersionData().GetFullDebugVersion() + "\n A/B Cohort : ",
                   0),
        0u)
        << info;

    panel_->btnAbCohorts.get()->Press();
    ASSERT_EQ(Lists().children().size(), 1u);
    const auto lines = Lines(Lists().children()[0]->GetComponent<UIDebugDynamicList>()->Container());
    std::vector<std::string> names;
    for (const auto& line : lines) {
        ASSERT_EQ(line.size(), 1u) << "one entry per line";
        names.push_back(Name(line[0]));
    }
    // The adapter's tests, a separator, then the features' other cohorts, once each.
    const std::vector<std::string> expected{
        "NO COHORT", "Control", "A", "B", "========================", "[OFF]Z"};
    EXPECT_EQ(names, expected);

    lines[5][0]->Press();
    lines[4][0]->Press(); // the separator does nothing
    lines[0][0]->Press();
    // The "[OFF]Z" entry sends the bare cohort name without its mark, and "NO COHORT" sends an
    // empty string. The separator between them adds nothing to the record.
    EXPECT_EQ(app.cohorts, (std::vector<std::string>{"Z", ""}));
}

TEST_F(DebugPanel, EditingTheSeedSetsItAndQuitsOnlyForAnInteger) {
    scene.Frame(1.0 / 60.0);
    engine::ui::InputField& field = *seed_->input.get();
    EXPECT_EQ(field.text(), std::to_string(core_->currentSeed)) << "shows the current seed";

    engine::LogCapture log;
    const int before = core_->currentSeed;
    // Three ways to fail: digits followed by letters, no text at all, and a number too large for
    // an int. Each must leave the seed alone and log one warning, which makes three in total.
    for (const char* bad : {"12ab", "", "99999999999999999999"}) {
        field.SetText(bad);
        seed_->btnApply.get()->Press();
        EXPECT_EQ(core_->currentSeed, before) << bad;
    }
    EXPECT_EQ(app.quits, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not an integer"), 3);
    // No frame has run since the last press, so the field is put back within the refused press
    // itself.
    EXPECT_EQ(field.text(), std::to_string(before)) << "the field shows the seed again";

    field.SetText("-42");
    seed_->btnApply.get()->Press();
    EXPECT_EQ(core_->currentSeed, -42);
    // A negative seed is valid. The single quit belongs to this press, since the refused ones left
    // the count at 0.
    EXPECT_EQ(app.quits, 1);
    // The field follows a change made outside the panel only when a frame updates it, hence the
    // step before the check.
    core_->currentSeed = 7; // changed elsewhere: the idle field follows
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(field.text(), "7");
}

TEST_F(DebugPanel, ResetAndTheVisibilityToggle) {
    scene.Frame(1.0 / 60.0);
    panel_->btnResetData.get()->Press();
    EXPECT_EQ(app.resets, 1);
    panel_->ToggleUI(false);
    // Hiding works through the alpha, so that value is checked here and not the object's active
    // flag.
    EXPECT_EQ(panel_->ui.get()->alpha, 0.0f);
    panel_->ToggleUI(true);
    EXPECT_EQ(panel_->ui.get()->alpha, 1.0f);
    EXPECT_FALSE(panel_->videoMask.get()->activeSelf());
}

} // namespace
} // namespace horde
