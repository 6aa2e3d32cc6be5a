#include "game/session/InputScriptPlayer.h"

#include "engine/log/Log.h"
#include "engine/log/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AppController.h"
#include "game/core/CoreController.h"
#include "game/session/Game.h"
#include "game/ui/GameUI.h"
#include "game/ui/meta/UIRootController.h"

#include <algorithm>
#include <utility>

namespace horde {

namespace {

// The script's finger: clear of the window's mouse buttons, keyboard joystick and touch screens.
constexpr int kScriptFinger = 8;

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start) {
            parts.push_back(path.substr(start, end - start));
        }
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return parts;
}

bool PathMatches(const engine::GameObject& go, const std::vector<std::string>& parts) {
    const engine::GameObject* at = &go;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (at == nullptr || at->name() != *it) {
            return false;
        }
        at = at->parent();
    }
    return true;
}

// "<color="blue">W</color>IN" reads "WIN".
std::string WithoutTags(const std::string& s) {
    std::string out;
    bool inTag = false;
    for (char c : s) {
        if (c == '<') {
            inTag = true;
        } else if (c == '>') {
            inTag = false;
        } else if (!inTag) {
            out += c;
        }
    }
    return out;
}

const DebugFunction* FindDebug(const std::vector<DebugFunction>& list, const std::string& name) {
    for (const DebugFunction& f : list) {
        if (f.name == name || WithoutTags(f.name) == name) {
            return &f;
        }
        if (f.functions) {
            if (const DebugFunction* sub = FindDebug(*f.functions, name)) {
                return sub;
            }
        }
    }
    return nullptr;
}

std::string Describe(const ScriptStep& s) {
    switch (s.op) {
    case ScriptOp::TapPoint:
        return "tap " + std::to_string(static_cast<int>(s.from.x)) + " " +
               std::to_string(static_cast<int>(s.from.y));
    case ScriptOp::Hold:
        return "hold";
    case ScriptOp::Drag:
        return "drag";
    default:
        return s.text;
    }
}

} // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script, Game& game)
    : script_(std::move(script)), game_(game) {
    warnings_ = script_.warnings;
    if (GameUI* ui = game_.ui(); ui != nullptr && ui->root() != nullptr) {
        subs_ +=
            ui->root()->onScreenShown.Subscribe([this](const std::string& name) { shown_.push_back(name); });
    }
}

InputScriptPlayer::~InputScriptPlayer() = default;

std::string InputScriptPlayer::TakeScreenshotRequest() {
    return std::exchange(screenshot_, std::string());
}

engine::GameObject* InputScriptPlayer::FindElement(const engine::Scene& scene, const std::string& path) {
    const std::vector<std::string> parts = SplitPath(path);
    if (parts.empty()) {
        return nullptr;
    }
    engine::GameObject* anyMatch = nullptr;
    std::vector<engine::ui::RectTransform*> rects;
    scene.FindComponents(rects, false);
    for (engine::ui::RectTransform* rt : rects) {
        engine::GameObject& go = rt->gameObject();
        if (!PathMatches(go, parts)) {
            continue;
        }
        // A button of that name wins over a decoration of the same name.
        auto* sel = go.GetComponent<engine::ui::Selectable>();
        if (sel != nullptr && sel->IsInteractable()) {
            return &go;
        }
        if (anyMatch == nullptr && sel == nullptr) {
            anyMatch = &go;
        }
    }
    return anyMatch;
}

glm::vec2 InputScriptPlayer::ToScreen(glm::vec2 reference) const {
    glm::vec2 screen = kScriptReferenceScreen;
    if (auto* ui = game_.scene().GetSystem<engine::ui::UiSystem>()) {
        screen = ui->screenSize();
    }
    return reference / kScriptReferenceScreen * screen;
}

void InputScriptPlayer::TouchDown(glm::vec2 p) {
    auto* ui = game_.scene().GetSystem<engine::ui::UiSystem>();
    uiOwned_ = ui != nullptr && ui->PointerDown(kScriptFinger, p);
    if (!uiOwned_) {
        collector_.TouchDown(kScriptFinger, p);
    }
    touching_ = true;
}

void InputScriptPlayer::TouchMove(glm::vec2 p) {
    auto* ui = game_.scene().GetSystem<engine::ui::UiSystem>();
    if (ui != nullptr) {
        ui->PointerMove(kScriptFinger, p);
    }
    if (!uiOwned_) {
        collector_.TouchMove(kScriptFinger, p);
    }
}

void InputScriptPlayer::TouchUp(glm::vec2 p) {
    auto* ui = game_.scene().GetSystem<engine::ui::UiSystem>();
    if (ui != nullptr) {
        ui->PointerUp(kScriptFinger, p);
    }
    if (!uiOwned_) {
        collector_.TouchUp(kScriptFinger, p);
    }
    touching_ = false;
    uiOwned_ = false;
}

bool InputScriptPlayer::RunDebugFunction(const std::string& name) {
    AppController* app = game_.app();
    if (app == nullptr) {
        return false;
    }
    const DebugFunction* f = FindDebug(app->debugFunctions(), name);
    if (f == nullptr) {
        f = FindDebug(app->scriptTools(), name);
    }
    if (f == nullptr || !f->function) {
        return false;
    }
    f->function();
    return true;
}

void InputScriptPlayer::Done(const ScriptStep& step, const std::string& what) {
    onStepDone.Invoke(step, what);
    ++next_;
    entered_ = false;
}

void InputScriptPlayer::Warn(const ScriptStep& step, const std::string& why) {
    warnings_.push_back(engine::ValidUtf8("input script line " + std::to_string(step.line) + ": " + why));
    engine::Log::Warning(warnings_.back());
}

// Plays one step for this frame; true when it is done and the next may start at once.
bool InputScriptPlayer::Play(const ScriptStep& step) {
    if (!entered_) {
        entered_ = true;
        stepStart_ = time_;
        framesInStep_ = 0;
    } else {
        ++framesInStep_;
    }
    const double elapsed = time_ - stepStart_;
    switch (step.op) {
    case ScriptOp::Wait:
        if (elapsed < step.seconds) {
            return false;
        }
        Done(step, "wait");
        return true;
    case ScriptOp::WaitScreen:
        for (size_t i = screenCursor_; i < shown_.size(); ++i) {
            if (shown_[i] == step.text) {
                screenCursor_ = i + 1;
                Done(step, "screen " + step.text);
                return true;
            }
        }
        if (elapsed < step.seconds) {
            return false;
        }
        Warn(step,
             "the screen " + step.text + " was not shown within " + std::to_string(step.seconds) + " s");
        Done(step, "timeout");
        return true;
    case ScriptOp::TapElement: {
        engine::GameObject* go = FindElement(game_.scene(), step.text);
        auto* rt = go != nullptr ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (rt == nullptr) {
            if (elapsed < step.seconds) {
                return false;
            }
            Warn(step,
                 "no element " + step.text + " was shown within " + std::to_string(step.seconds) + " s");
            Done(step, "timeout");
            return true;
        }
        const glm::vec2 at = rt->ScreenBounds().center();
        TouchDown(at);
        TouchUp(at);
        Done(step, "tap " + step.text);
        return true;
    }
    case ScriptOp::TapPoint: {
        const glm::vec2 at = ToScreen(step.from);
        TouchDown(at);
        TouchUp(at);
        Done(step, Describe(step));
        return true;
    }
    case ScriptOp::Hold:
    case ScriptOp::Drag: {
        const glm::vec2 from = ToScreen(step.from);
        const glm::vec2 to = step.op == ScriptOp::Drag ? ToScreen(step.to) : from;
        if (framesInStep_ == 0) {
            TouchDown(from);
            return false;
        }
        const double slide = step.seconds * 0.25;
        const float t = slide > 0.0 ? static_cast<float>(std::min(1.0, elapsed / slide)) : 1.0f;
        const glm::vec2 p = from + (to - from) * t;
        if (elapsed < step.seconds) {
            TouchMove(p);
            return false;
        }
        TouchMove(to);
        TouchUp(to);
        Done(step, Describe(step));
        return false; // the release is this frame's input
    }
    case ScriptOp::Key: {
        const engine::input::Key key = engine::input::KeyFromName(step.text);
        if (framesInStep_ == 0) {
            collector_.KeyDown(key);
            return false;
        }
        if (elapsed < step.seconds) {
            return false;
        }
        collector_.KeyUp(key);
        // Escape is the device's back key, as in the window: the menus take its release.
        backReleased_ = backReleased_ || key == engine::input::Key::Escape;
        Done(step, "key " + step.text);
        return false;
    }
    case ScriptOp::Bot:
        if (botOn_ && !step.on) {
            bot_.Release(collector_);
        }
        botOn_ = step.on;
        Done(step, "bot " + step.text);
        return true;
    case ScriptOp::Debug:
        if (!RunDebugFunction(step.text)) {
            Warn(step, "no debug function named " + step.text);
        }
        Done(step, "debug " + step.text);
        return true;
    case ScriptOp::Screenshot:
        screenshot_ = step.text;
        Done(step, "screenshot " + step.text);
        return false; // one screenshot per frame
    case ScriptOp::ExpectScreen: {
        const std::string last = shown_.empty() ? std::string("(none)") : shown_.back();
        if (last != step.text) {
            Warn(step, "expected the screen " + step.text + ", the last shown is " + last);
        }
        Done(step, "expect " + step.text);
        return true;
    }
    case ScriptOp::Quit:
        quit_ = true;
        next_ = script_.steps.size();
        onStepDone.Invoke(step, "quit");
        return false;
    }
    return true;
}

void InputScriptPlayer::Update(double realDelta, GameInput& input) {
    time_ += std::max(0.0, realDelta);
    if (auto* ui = game_.scene().GetSystem<engine::ui::UiSystem>()) {
        const glm::vec2 s = ui->screenSize();
        collector_.SetScreenSize(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // Steps that take no time follow each other within the frame; a bounded number, so a
    // script of instant steps cannot hold a frame forever.
    for (int guard = 0; guard < 64 && !finished(); ++guard) {
        if (!Play(script_.steps[next_])) {
            break;
        }
    }
    if (botOn_) {
        bot_.Think(game_.scene(), game_.core().CurrentPlayer(), collector_);
    }
    MergeInput(collector_.BuildFrame(), input.frame);
    input.backKeyReleased = input.backKeyReleased || std::exchange(backReleased_, false);
}

void MergeInput(const engine::input::InputFrame& from, engine::input::InputFrame& into) {
    for (const engine::input::Touch& t : from.touches) {
        into.touches.push_back(t);
    }
    into.keyHeld |= from.keyHeld;
    into.keyDown |= from.keyDown;
    into.keyUp |= from.keyUp;
    // The script measures the interface's screen, which is the one the game plays on.
    into.screenSize = from.screenSize;
}

} // namespace horde
