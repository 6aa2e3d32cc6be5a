/*
 * Builds small UI trees for tests inside one scene. A test makes a canvas, then passes its game
 * object, or that of another element, as the parent of the rects and images it adds. Each builder
 * returns the component it attached, and MakeImage goes through MakeRect so both place their
 * elements alike.
 */
#pragma once
// A scene with one UI system and helpers to build canvases and elements.
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <string>

namespace uitest {

struct UiScene {
    engine::Scene scene;
    // Must stay declared after scene: members initialise in declaration order, and this
    // initialiser calls into scene.
    engine::ui::UiSystem* ui = scene.AddSystem<engine::ui::UiSystem>(scene);

    explicit UiScene(glm::vec2 screen = {720.0f, 1280.0f}) { ui->SetScreenSize(screen); }

    engine::ui::Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0,
                                   glm::vec2 reference = {720.0f, 1280.0f}) {
        auto* go = scene.CreateObject(name);
        auto* c = go->AddComponent<engine::ui::Canvas>();
        c->referenceResolution = reference;
        c->sortingOrder = order;
        return c;
    }

    // A fixed-size element anchored at the centre of `parent` by default.
    engine::ui::RectTransform* MakeRect(engine::GameObject* parent, const std::string& name,
                                        glm::vec2 position, glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) {
        auto* go = scene.CreateObject(name, parent);
        auto* rt = go->AddComponent<engine::ui::RectTransform>();
        rt->SetAnchoredBox(anchor, position, size);
        return rt;
    }

    engine::ui::Image* MakeImage(engine::GameObject* parent, const std::string& name, glm::vec2 position,
                                 glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) {
        auto* rt = MakeRect(parent, name, position, size, anchor);
        // The image joins the object that already holds the RectTransform, so a caller can reach
        // both through gameObject().
        return rt->gameObject().AddComponent<engine::ui::Image>();
    }
};

// Both components must differ by strictly less than eps, so a difference of exactly eps fails.
inline bool Near(glm::vec2 a, glm::vec2 b, float eps = 1e-3f) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec2(eps)));
}

} // namespace uitest
