/*
 * Keeps a text field and the core controller's seed in step. Update copies the seed into the field
 * while nobody is typing, and UpdateSeed goes the other way, parsing the text, storing it and
 * quitting to the start. Both reach the core through the panel's application link and do nothing
 * when a link in that chain is null. The shown_ and hasShown_ pair remembers what was last
 * written, and clearing hasShown_ forces a rewrite.
 */
#include "game/ui/debug/UIDebugSeed.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreController.h"
#include "game/ui/debug/UIDebug.h"

#include <charconv>
#include <climits>

namespace horde {

namespace {
CoreController* CoreOf(const UIDebug* d) {
    UIDebugApp* app = d != nullptr ? d->app() : nullptr;
    return app != nullptr ? app->Core() : nullptr;
}
} // namespace

void UIDebugSeed::Awake() {
    if (auto* field = input.get(); field != nullptr && field->textComponent.IsNull()) {
        field->textComponent = engine::Handle<engine::ui::Text>::From(
            field->gameObject().GetComponentInChildren<engine::ui::Text>(true));
    }
    // With a button, leaving the field applies nothing, and the typed text stays there until the
    // click, because ShowSeed rewrites only a changed seed or an empty field.
    if (auto* b = btnApply.get()) {
        subs_ += b->onClick.Subscribe([this] { UpdateSeed(); });
    } else if (auto* field = input.get()) {
        subs_ += field->onEndEdit.Subscribe([this](const std::string&) { UpdateSeed(); });
    }
}

void UIDebugSeed::Start() {
    hasShown_ = false;
    ShowSeed();
}

void UIDebugSeed::Update() {
    if (auto* field = input.get(); field != nullptr && !field->focused()) {
        ShowSeed();
    }
}

void UIDebugSeed::ShowSeed() {
    engine::ui::InputField* field = input.get();
    const CoreController* core = CoreOf(debug.get());
    if (field == nullptr || core == nullptr) {
        return;
    }
    // Written only when it changed, so an idle panel allocates nothing per frame.
    if (!hasShown_ || shown_ != core->currentSeed || field->text().empty()) {
        hasShown_ = true;
        shown_ = core->currentSeed;
        field->SetText(std::to_string(core->currentSeed));
    }
}

bool UIDebugSeed::UpdateSeed() {
    engine::ui::InputField* field = input.get();
    CoreController* core = CoreOf(debug.get());
    if (field == nullptr || core == nullptr) {
        return false;
    }
    const std::string& text = field->text();
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one int: "-12" passes, while "12a" stops short of the end, " 5" fails
    // on the space and 99999999999 is out of range.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("Debug seed: \"" + text + "\" is not an integer; the seed stays " +
                             std::to_string(core->currentSeed) + ".");
        // The seed has not changed, so without this ShowSeed would leave the rejected text
        // standing.
        hasShown_ = false;
        ShowSeed();
        return false;
    }
    core->currentSeed = value;
    // Forces the stored form into the field: "007" is saved as 7 and shown as "7".
    hasShown_ = false;
    ShowSeed();
    if (UIDebugApp* app = debug.get() ? debug.get()->app() : nullptr) {
        app->QuitToStart();
    }
    return true;
}

} // namespace horde
