#include "frontend/DebugOverlay.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <cxxabi.h>
#include <imgui.h>
#include <memory>
#include <typeinfo>

namespace horde::frontend {

namespace {
// The demangler returns a malloc'd buffer, hence the std::free deleter; the text is copied into
// the returned string before the buffer goes. If demangling fails, the raw type name is used.
std::string TypeName(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : t.name();
}
} // namespace

// Needs the GL context to be alive, as the renderer backend frees GL objects. After a failed Init
// there is nothing to shut down, which ready_ records.
DebugOverlay::~DebugOverlay() {
    if (ready_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
}

bool DebugOverlay::Init(SDL_Window* window, void* glContext, bool gles) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // no layout file next to the binary
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) ||
        !ImGui_ImplOpenGL3_Init(gles ? "#version 300 es" : "#version 330 core")) {
        engine::Log::Error("Debug overlay could not start; F1 does nothing");
        ImGui::DestroyContext();
        return false;
    }
    // Registered only once both backends are up. The callback holds this object's address, so the
    // overlay must not move while it is registered. Beyond 200 lines the oldest is dropped, which
    // bounds the memory used.
    logToken_ = engine::Log::AddListener([this](const engine::LogEntry& e) {
        log_.push_back(std::string("[") + engine::ToString(e.level) + "] " + e.message);
        if (log_.size() > 200) {
            log_.pop_front();
        }
    });
    ready_ = true;
    return true;
}

// ImGui is fed even while hidden, so its idea of the mouse and keys is current when the overlay
// opens. Hidden or not ready, it claims nothing.
bool DebugOverlay::ProcessEvent(const SDL_Event& e) {
    if (!ready_) {
        return false;
    }
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (!visible_) {
        return false;
    }
    const ImGuiIO& io = ImGui::GetIO();
    // Button releases always reach the game, so a touch begun outside the overlay still ends.
    const bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEWHEEL;
    const bool keys = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
    return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

// Draws one object and, while its node is open, its components and then its children by recursion.
// The object's address serves as the ID, so siblings with the same name open and close separately.
void DebugOverlay::SceneTree(engine::GameObject& go) {
    ImGui::PushID(&go);
    // The name is the node's ID and the formatted text only its label, so adding "(inactive)" does
    // not close an open node.
    const bool open =
        ImGui::TreeNodeEx(go.name().c_str(), go.children().empty() ? ImGuiTreeNodeFlags_Leaf : 0, "%s%s",
                          go.name().c_str(), go.activeSelf() ? "" : " (inactive)");
    if (open) {
        bool active = go.activeSelf();
        if (ImGui::Checkbox("active", &active)) {
            go.SetActive(active);
        }
        glm::vec3 p = go.transform().localPosition();
        // The widget edits three consecutive floats starting at x in a local copy; the transform
        // is written only when the widget reports a change.
        if (ImGui::DragFloat3("position", &p.x, 0.05f)) {
            go.transform().SetLocalPosition(p);
        }
        glm::vec3 r = go.transform().localEulerDegrees();
        if (ImGui::DragFloat3("rotation", &r.x, 0.5f)) {
            go.transform().SetLocalEulerDegrees(r);
        }
        for (const auto& c : go.components()) {
            ImGui::BulletText("%s%s", TypeName(typeid(*c)).c_str(), c->enabled() ? "" : " (disabled)");
            // The first matching cast wins, so a component that is both a Text and a Graphic shows
            // its text and no colour editor.
            if (auto* light = dynamic_cast<engine::render::Light*>(c.get())) {
                float i = light->intensity();
                if (ImGui::DragFloat("intensity", &i, 0.01f, 0.0f, 10.0f)) {
                    light->SetIntensity(i);
                }
            } else if (auto* cam = dynamic_cast<engine::render::Camera*>(c.get())) {
                float fov = cam->fieldOfView();
                if (ImGui::DragFloat("field of view", &fov, 0.2f, 1.0f, 179.0f)) {
                    cam->SetFieldOfView(fov);
                }
            } else if (auto* text = dynamic_cast<engine::ui::Text*>(c.get())) {
                ImGui::TextWrapped("\"%s\"", text->text.c_str());
            } else if (auto* g = dynamic_cast<engine::ui::Graphic*>(c.get())) {
                // Colour, anchored position and size delta are edited in place through pointers to
                // the component's own fields, without a setter.
                ImGui::ColorEdit4("colour", &g->color.r);
            } else if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(c.get())) {
                ImGui::DragFloat2("anchored", &rt->anchoredPosition.x);
                ImGui::DragFloat2("size delta", &rt->sizeDelta.x);
            }
        }
        for (engine::GameObject* child : go.children()) {
            SceneTree(*child);
        }
        // TreePop belongs only to an open node, whereas PopID below must run in either case to
        // match PushID.
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DebugOverlay::Draw(engine::Scene& scene, const FrameStats& stats, FrameCounters& counters) {
    const FrameSample& last = stats.last();
    frameTimes_[frameIndex_] = static_cast<float>(last.frameMs);
    frameIndex_ = (frameIndex_ + 1) % frameTimes_.size();
    if (!ready_ || !visible_) {
        return;
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(340, 460), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Developer (F1)")) {
        ImGui::PlotLines("ms", frameTimes_.data(), static_cast<int>(frameTimes_.size()),
                         static_cast<int>(frameIndex_), nullptr, 0.0f, 50.0f, ImVec2(0, 50));
        const FrameSample& mean = stats.recent();
        ImGui::Text("frame %.2f ms (update %.2f, render %.2f)", mean.frameMs, mean.updateMs, mean.renderMs);
        ImGui::Text("%zu draw calls (%zu shadow, %zu interface), %zu triangles", last.counters.drawCalls,
                    last.counters.shadowDrawCalls, last.counters.uiDrawCalls, last.counters.triangles);
        ImGui::Text("%zu shadow casters, %zu objects, %zu components", last.counters.shadowCasters,
                    scene.ObjectCount(), scene.ComponentCount());
        float scale = scene.clock().timeScale();
        if (ImGui::SliderFloat("time scale", &scale, 0.0f, 2.0f)) {
            scene.clock().SetTimeScale(scale);
        }
        if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) {
            for (engine::GameObject* root : scene.roots()) {
                SceneTree(*root);
            }
        }
        if (ImGui::CollapsingHeader("Log")) {
            ImGui::BeginChild("log", ImVec2(0, 160), true);
            for (const auto& line : log_) {
                ImGui::TextUnformatted(line.c_str());
            }
            ImGui::SetScrollHereY(1.0f);
            ImGui::EndChild();
        }
    }
    ImGui::End();
    ImGui::Render();
    const ImDrawData* data = ImGui::GetDrawData();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    for (int i = 0; data && i < data->CmdListsCount; ++i) {
        counters.drawCalls += static_cast<size_t>(data->CmdLists[i]->CmdBuffer.Size);
        counters.uiDrawCalls += static_cast<size_t>(data->CmdLists[i]->CmdBuffer.Size);
        counters.triangles += static_cast<size_t>(data->CmdLists[i]->IdxBuffer.Size / 3);
    }
}

} // namespace horde::frontend
