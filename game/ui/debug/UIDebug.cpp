/*
 * Builds the debug panel's buttons from a list of functions and keeps its info label current.
 * Awake settles which application link is used and subscribes the fixed controls; Start then
 * empties the list container and fills the main layout, so the link must be known by then. Clicks
 * go through Run, which calls the function or hands its sub-list to OpenList, and OpenList fills a
 * fresh list through the same Fill, so lists can nest. The A/B cohort list is built on demand and
 * takes that same path.
 */
#include "game/ui/debug/UIDebug.h"

#include "engine/data/Template.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/publisher/MetaQuill.h"
#include "game/save/VersionData.h"
#include "game/toolkit/abtests/ABFeaturesController.h"
#include "game/ui/hud/UIFallback.h"

#include <algorithm>

namespace horde {

// Turns color="blue" into color=blue. The quote is dropped wherever it stands in the name, not
// just inside a tag.
std::string UIDebug::LabelOf(const std::string& name) {
    // The functions quote their colours (<color="blue">); the labels read them bare.
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '"') {
            continue;
        }
        out += name[i];
    }
    return out;
}

void UIDebug::Awake() {
    UIFallback::Ensure(infos, *this, "infos");
    // A link given through SetApp beforehand wins; otherwise found_ owns the adapter made here and
    // app_ merely points to it, so found_ must live as long as app_ is used.
    if (app_ == nullptr) {
        if (AppController* a = scene().FindComponent<AppController>(true)) {
            found_ = std::make_unique<AppControllerDebugLink>(*a);
            app_ = found_.get();
        }
    }
    if (engine::GameObject* mask = videoMask.get()) {
        mask->SetActive(false);
    }
    if (auto* b = btnResetData.get()) {
        subs_ += b->onClick.Subscribe([this] { ResetData(); });
    }
    if (auto* b = btnAbCohorts.get()) {
        subs_ += b->onClick.Subscribe([this] { OpenAbCohorts(); });
    }
    if (auto* t = toggleUI.get()) {
        subs_ += t->onValueChanged.Subscribe([this](bool on) { ToggleUI(on); });
    }
}

void UIDebug::Start() {
    Clear(dynamicDebugListsContainer.get());
    if (engine::GameObject* layout = dynamicParentLayout.get(); layout != nullptr && app_ != nullptr) {
        Fill(*layout, app_->DebugFunctions());
    }
    UpdateInfo();
}

void UIDebug::Clear(engine::GameObject* container) {
    if (container == nullptr) {
        return;
    }
    // Iterates over a copy, since detaching a child changes the container's own list. Detaching
    // also empties the container at once, so rows filled in straight afterwards do not share it
    // with the old ones.
    for (engine::GameObject* child :
         std::vector<engine::GameObject*>(container->children().begin(), container->children().end())) {
        child->SetActive(false);
        child->SetParent(nullptr, false);
        scene().Destroy(child);
    }
}

// An entry that has both a callback and a sub-list runs the callback and opens nothing.
void UIDebug::Run(const DebugFunction& f) {
    if (f.function) {
        f.function();
    } else if (f.functions) {
        OpenList(*f.functions);
    }
}

void UIDebug::Fill(engine::GameObject& layout, const std::vector<DebugFunction>& functions) {
    if (library == nullptr || !buttonTemplate) {
        return;
    }
    engine::GameObject* line = nullptr;
    for (const DebugFunction& f : functions) {
        // Line flags false, false, true, false give two lines of two buttons: the first function
        // opens a line because none exists yet, the third because it asks. Without a line template
        // the buttons sit directly in the layout.
        if ((f.newLine || line == nullptr) && lineTemplate) {
            line = library->Instantiate(*lineTemplate.get(), scene(), &layout);
        }
        engine::GameObject* parent = line != nullptr ? line : &layout;
        engine::GameObject* go = library->Instantiate(*buttonTemplate.get(), scene(), parent);
        if (go == nullptr) {
            continue;
        }
        go->SetName(f.name);
        if (auto* label = go->GetComponentInChildren<engine::ui::Text>(true)) {
            label->richText = true;
            label->text = LabelOf(f.name);
        }
        if (auto* img = go->GetComponent<engine::ui::Image>()) {
            img->color = glm::vec4(f.bgColor, img->color.a);
        }
        if (auto* button = go->GetComponent<engine::ui::Button>()) {
            // The button keeps its own copy: the list it came from may be rebuilt.
            subs_ += button->onClick.Subscribe([this, f] { Run(f); });
        }
    }
}

UIDebugDynamicList* UIDebug::OpenList(const std::vector<DebugFunction>& functions) {
    engine::GameObject* container = dynamicDebugListsContainer.get();
    if (library == nullptr || !listTemplate || container == nullptr) {
        return nullptr;
    }
    engine::GameObject* go = library->Instantiate(*listTemplate.get(), scene(), container);
    auto* list = go != nullptr ? go->GetComponentInChildren<UIDebugDynamicList>(true) : nullptr;
    if (list == nullptr) {
        return nullptr;
    }
    // Children the template brought along are removed before the real rows go in, and the list is
    // activated once it is complete.
    Clear(&list->Container());
    Fill(list->Container(), functions);
    go->SetActive(true);
    return list;
}

void UIDebug::UpdateInfo() {
    VARN::MetaQuill* quill = VARN::MetaQuill::Instance();
    engine::ui::Text* label = infos.get();
    if (quill == nullptr || label == nullptr) {
        return;
    }
    label->text = "Version : " + VersionUtils::GetVersionData().GetFullDebugVersion() +
                  "\n A/B Cohort : " + quill->GetPlayerCohort();
}

void UIDebug::ResetData() {
    if (app_ != nullptr) {
        app_->ResetData();
    }
    UpdateInfo();
}

void UIDebug::ToggleUI(bool visible) {
    if (auto* group = ui.get()) {
        // Hides by opacity alone; the object stays active.
        group->alpha = visible ? 1.0f : 0.0f;
    }
}

void UIDebug::OpenAbCohorts() {
    auto entry = [](std::string name, std::function<void()> fn) {
        DebugFunction f;
        f.name = std::move(name);
        f.function = std::move(fn);
        f.newLine = true;
        return f;
    };
    auto force = [this](const std::string& cohort) {
        // The cohort is captured by value because the button outlives the string it was made from.
        // The label is refreshed after the change, not before, so that it can pick up the new
        // cohort.
        return [this, cohort] {
            if (app_ != nullptr) {
                app_->SetPlayerCohort(cohort);
            }
            UpdateInfo();
        };
    };
    std::vector<DebugFunction> list;
    list.push_back(entry("NO COHORT", force("")));
    std::vector<std::string> tests;
    if (VARN::MetaQuill* quill = VARN::MetaQuill::Instance()) {
        tests = quill->GetAbTests();
    }
    for (const std::string& t : tests) {
        list.push_back(entry(t, force(t)));
    }
    // Neither callback nor sub-list is set, so clicking the separator does nothing.
    DebugFunction separator;
    separator.name = "========================";
    separator.newLine = true;
    list.push_back(separator);
    std::vector<std::string> off;
    if (const auto* features = VARN::Toolkit::ABTests::ABFeaturesController::Instance()) {
        for (const auto& feature : features->def.features) {
            for (const auto& m : feature.modifierCohort) {
                // Keeps cohorts that features mention but the tests lack, each once: with tests A
                // and B and modifiers naming B, C, C, off ends up as just C.
                const bool known = std::find(tests.begin(), tests.end(), m.cohort) != tests.end() ||
                                   std::find(off.begin(), off.end(), m.cohort) != off.end();
                if (!known) {
                    off.push_back(m.cohort);
                }
            }
        }
    }
    for (const std::string& c : off) {
        list.push_back(entry("[OFF]" + c, force(c)));
    }
    OpenList(list);
}

void UIDebugDynamicList::Awake() {
    if (auto* b = btnClose.get()) {
        close_ = b->onClick.Subscribe([this] { Hide(); });
    }
}

void UIDebugDynamicList::Hide() {
    // Deactivated first so that the list vanishes at once, whenever the destruction takes effect.
    gameObject().SetActive(false);
    scene().Destroy(&gameObject());
}

void UIDebugUpdate::OnEnable() {
    if (UIDebug* d = debug.get()) {
        d->UpdateInfo();
    }
}

} // namespace horde
