#pragma once
// The debug panel: the application's debug functions as rows of buttons, the version and A/B
// cohort, forcing a cohort and editing the run's seed (UIDebugSeed).
//
//   panel->SetApp(&link);   // else it finds the scene's AppController when it wakes
//   // first frame active: the functions fill `dynamicParentLayout`, the info label is written
//   panel->OpenAbCohorts();  // a list: "NO COHORT", the A/B tests, a separator, "[OFF]" cohorts
//
// Rows: a function with `newLine` (or the first) starts a new line from `lineTemplate`; each
// function is a button from `buttonTemplate` labelled with its name and tinted with its colour.
// A click runs the function; a function without one opens its sub-list in a new list from
// `listTemplate` under `dynamicDebugListsContainer`; without either nothing happens.
// Info: "Version : <full debug version>\n A/B Cohort : <cohort>", only when the publisher
// gateway exists. Templates are built through `library`; without one no button is made.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/debug/UIDebugApp.h"

#include <memory>
#include <vector>

namespace engine::data {
class TemplateLibrary;
}

namespace horde {

class UIDebugDynamicList;

class UIDebug : public engine::Component {
public:
    engine::data::ComponentRef<engine::ui::Text> infos;
    engine::data::ComponentRef<engine::ui::CanvasGroup> ui;
    engine::data::ObjectRef videoMask;
    engine::data::ObjectRef dynamicParentLayout;
    engine::data::TemplateRef lineTemplate;
    engine::data::TemplateRef buttonTemplate;
    engine::data::TemplateRef listTemplate;
    engine::data::ObjectRef dynamicDebugListsContainer;
    // Panel controls (optional).
    engine::data::ComponentRef<engine::ui::Button> btnResetData;
    engine::data::ComponentRef<engine::ui::Button> btnAbCohorts;
    engine::data::ComponentRef<engine::ui::Toggle> toggleUI;
    const engine::data::TemplateLibrary* library = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override { subs_.Clear(); }

    // The application the panel works for (null: none; the functions list is then empty).
    void SetApp(UIDebugApp* app) { app_ = app; }
    UIDebugApp* app() const { return app_; }

    void ResetData();
    void ToggleUI(bool visible);
    void OpenAbCohorts();
    void UpdateInfo();

    // Builds one button per function in `layout` (see above).
    void Fill(engine::GameObject& layout, const std::vector<DebugFunction>& functions);
    // A new list holding `functions`, shown; null without a list template.
    UIDebugDynamicList* OpenList(const std::vector<DebugFunction>& functions);
    // The rich-text form of a function's name (its <color="x"> tags made readable).
    static std::string LabelOf(const std::string& name);

private:
    void Clear(engine::GameObject* container);
    void Run(const DebugFunction& f);

    UIDebugApp* app_ = nullptr;
    std::unique_ptr<AppControllerDebugLink> found_;
    engine::SubscriptionBag subs_;
};

template <class V> void visit(UIDebug& r, V& v) {
    v("infos", r.infos);
    v("ui", r.ui);
    v("videoMask", r.videoMask);
    v("dynamicParentLayout", r.dynamicParentLayout);
    v("lineTemplate", r.lineTemplate);
    v("buttonTemplate", r.buttonTemplate);
    v("listTemplate", r.listTemplate);
    v("dynamicDebugListsContainer", r.dynamicDebugListsContainer);
    v("btnResetData", r.btnResetData);
    v("btnAbCohorts", r.btnAbCohorts);
    v("toggleUI", r.toggleUI);
}

// One opened sub-list of the debug panel; Hide() destroys it.
class UIDebugDynamicList : public engine::Component {
public:
    engine::data::ObjectRef container; // this object when unset
    engine::data::ComponentRef<engine::ui::Button> btnClose;

    void Awake() override;
    engine::GameObject& Container() { return container ? *container.get() : gameObject(); }
    void Hide();

private:
    engine::Subscription close_;
};

template <class V> void visit(UIDebugDynamicList& r, V& v) {
    v("container", r.container);
    v("btnClose", r.btnClose);
}

// Refreshes the panel's info label each time it is enabled.
class UIDebugUpdate : public engine::Component {
public:
    engine::data::ComponentRef<UIDebug> debug;
    void OnEnable() override;
};

template <class V> void visit(UIDebugUpdate& r, V& v) {
    v("debug", r.debug);
}

} // namespace horde
