#include "frontend/App.h"

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "frontend/DebugOverlay.h"
#include "frontend/Font.h"
#include "frontend/Gl.h"
#include "frontend/InputMapper.h"
#include "frontend/Platform.h"
#include "frontend/PlatformWindow.h"
#include "frontend/RenderStats.h"
#include "frontend/SceneRenderer.h"
#include "frontend/Screenshot.h"
#include "frontend/UiRenderer.h"
#include "frontend/audio/OpenAlBackend.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cstdio>

namespace horde::frontend {

namespace {

// Reads SDL's last error text, so call it right after the failing call and before SDL_Quit or
// other SDL calls can replace that text.
void PrintNoDisplay(const char* what) {
    std::fprintf(stderr,
                 "horde: cannot open the window (%s: %s).\n"
                 "Run it where a display is available, or under a virtual one:\n"
                 "  xvfb-run -a -s \"-screen 0 1280x1400x24\" horde [options]\n"
                 "(./scripts/play does this when no display is set.)\n",
                 what, SDL_GetError());
}

// Shrinks both sides by one factor, so the aspect ratio holds; the 1.0 in the minimum keeps a
// small window from being enlarged. For 720x1280 on a usable area of 1920x1040 the factors are
// 1.0, 2.45 and 0.7475, giving 538x956. If the desktop cannot be queried, the wanted size comes
// back unchanged.
glm::ivec2 FitToDesktop(glm::ivec2 wanted) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return wanted;
    }
    const float scale = std::min({1.0f, 0.92f * static_cast<float>(usable.w) / static_cast<float>(wanted.x),
                                  0.92f * static_cast<float>(usable.h) / static_cast<float>(wanted.y)});
    return {std::max(16, static_cast<int>(static_cast<float>(wanted.x) * scale)),
            std::max(16, static_cast<int>(static_cast<float>(wanted.y) * scale))};
}

// Searches the scene afresh on each call, so no pointer to a field is kept between events. The
// first focused field wins; null means that none has the focus.
engine::ui::InputField* FocusedField(engine::Scene& scene) {
    std::vector<engine::ui::InputField*> fields;
    scene.FindComponents(fields);
    for (auto* f : fields) {
        if (f->focused()) {
            return f;
        }
    }
    return nullptr;
}

} // namespace

// The window and its GL context, released last and with SDL itself.
struct WindowContext {
    WindowContext(SDL_Window* w, SDL_GLContext c) : window(w), gl(c) {}
    WindowContext(const WindowContext&) = delete;
    WindowContext& operator=(const WindowContext&) = delete;
    ~WindowContext() {
        SDL_GL_DeleteContext(gl);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    SDL_Window* window;
    SDL_GLContext gl;
};

// Everything a running window holds, from the opened context to the game; one frame per Frame.
class AppSession final : public LoopBody {
public:
    AppSession(const AppOptions& options, SDL_Window* window, SDL_GLContext gl, bool gles,
               const std::function<std::unique_ptr<GameFace>()>& create)
        : context_(window, gl), options_(options), window_(window), fixedFrames_(options.frames > 0),
          textures_(options.contentDir), uiRenderer_(font_, textures_), sceneRenderer_(textures_),
          stats_(options.stats ? stdout : nullptr) {
        font_.Load(options.fontPath, options.boldFontPath);
        uiRenderer_.Init(gles);
        sceneRenderer_.Init(gles);
        sceneRenderer_.ForceShadows(options.shadows);
        overlay_.Init(window, gl, gles);
        overlay_.SetVisible(options.overlay);

        game_ = create();
        engine::Scene& scene = game_->scene();
        ui_ = scene.GetSystem<engine::ui::UiSystem>();
        if (!ui_) {
            ui_ = scene.AddSystem<engine::ui::UiSystem>(scene);
        }
        ui_->SetFontMetrics(&font_);
        world_ = &engine::render::RenderWorld::Of(scene);
        if (options.audio && !fixedFrames_) {
            if (auto backend = audio::OpenAlBackend::OpenDevice()) {
                engine::audio::AudioSystem::Of(scene).SetBackend(std::move(backend));
            }
        }
        Resize();
        last_ = SDL_GetPerformanceCounter();
        opened_ = last_;
        previousFrameStart_ = last_;
    }

    bool Frame() override {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        engine::Scene& scene = game_->scene();
        input_.backKeyReleased = false;
        SDL_Event e;
        while (running_ && SDL_PollEvent(&e)) {
            HandleEvent(scene, e);
        }
        if (!running_) {
            return false;
        }
        if (minimised_) {
            return true;
        }
        platform_->EndFrame(mapper_);
        mapper_.End(drawable_, input_);

        const Uint64 now = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        // A fixed run steps the game by 1/60 s whatever the clock says; the figures stay real.
        const double realDelta = fixedFrames_ ? 1.0 / 60.0 : static_cast<double>(now - last_) / freq;
        last_ = now;
        game_->Step(input_, realDelta);
        if (scene.clock().quitRequested()) {
            running_ = false;
        }

        const Uint64 updated = SDL_GetPerformanceCounter();

        FrameSample sample;
        sceneRenderer_.Draw(*world_, drawable_, sample.counters);
        ui_->BuildDrawList(drawList_);
        uiRenderer_.Draw(drawList_, drawable_, sample.counters);
        overlay_.Draw(scene, stats_, sample.counters);
        const Uint64 drawn = SDL_GetPerformanceCounter();
        sample.frameMs = MsSince(previousFrameStart_, frameStart);
        sample.updateMs = MsSince(now, updated);
        sample.renderMs = MsSince(updated, drawn);
        sample.timeScale = scene.clock().timeScale();
        previousFrameStart_ = frameStart;
        if (frame_ > 0) {
            stats_.Add(sample, MsSince(opened_, drawn) / 1000.0);
        }
        if (const std::string shot = game_->TakeScreenshotRequest(); !shot.empty()) {
            // WriteScreenshot logs where it wrote the picture, or why it could not.
            if (!WriteScreenshot(shot, drawable_)) {
                status_ = 2;
            }
        }
        ++frame_;
        if (fixedFrames_ && frame_ >= options_.frames) {
            if (!options_.screenshot.empty() && !WriteScreenshot(options_.screenshot, drawable_)) {
                status_ = 2;
            }
            running_ = false;
        }
        SDL_GL_SwapWindow(window_);
        if (frame_ == 1) {
            FirstFrameShown();
        }
        return running_;
    }

    int TargetFrameRate() const override {
        return fixedFrames_ ? 0 : game_->scene().clock().targetFrameRate();
    }
    bool Idle() const override { return minimised_; }

    int Finish() override {
        if (game_) {
            stats_.Finish(MsSince(opened_, SDL_GetPerformanceCounter()) / 1000.0);
            game_->Shutdown();
            game_.reset();
        }
        return status_;
    }

    ~AppSession() override { Finish(); }

private:
    static double MsSince(Uint64 from, Uint64 to) {
        return static_cast<double>(to - from) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    void Resize() {
        glm::ivec2 d;
        SDL_GL_GetDrawableSize(window_, &d.x, &d.y);
        if (d.x > 0 && d.y > 0 && d != drawable_) {
            drawable_ = d;
            ui_->SetScreenSize(glm::vec2(d));
            world_->SetScreenSize(d.x, d.y);
        }
    }

    void HandleEvent(engine::Scene& scene, const SDL_Event& e) {
        if (overlay_.ProcessEvent(e)) {
            return;
        }
        if (e.type == SDL_QUIT) {
            running_ = false;
        } else if (platform_->Event(e, window_, mapper_, input_)) {
            // the platform's own: fullscreen switch, game controllers
        } else if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                minimised_ = true;
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN ||
                       e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                minimised_ = false;
                last_ = SDL_GetPerformanceCounter(); // no catch-up after a pause
                previousFrameStart_ = last_;         // nor a frame time holding the pause
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Resize();
            }
            mapper_.Event(e, window_, drawable_, *ui_, input_); // focus loss releases held input
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
            overlay_.Toggle();
        } else if (e.type == SDL_TEXTINPUT) {
            if (auto* f = FocusedField(scene)) {
                f->Type(e.text.text);
            }
        } else if (e.type == SDL_KEYDOWN && FocusedField(scene) &&
                   (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_RETURN)) {
            auto* f = FocusedField(scene);
            if (e.key.keysym.sym == SDLK_BACKSPACE) {
                f->Backspace();
            } else {
                f->EndEdit();
            }
        } else {
            mapper_.Event(e, window_, drawable_, *ui_, input_);
        }
    }

    // First member, so the renderers' GL objects go before the context they were made in.
    WindowContext context_;
    AppOptions options_;
    SDL_Window* window_;
    bool fixedFrames_;
    Font font_;
    TextureCache textures_;
    UiRenderer uiRenderer_;
    SceneRenderer sceneRenderer_;
    FrameStats stats_;
    DebugOverlay overlay_;
    std::unique_ptr<GameFace> game_;
    engine::ui::UiSystem* ui_ = nullptr;
    engine::render::RenderWorld* world_ = nullptr;
    glm::ivec2 drawable_{0, 0};
    InputMapper mapper_;
    std::unique_ptr<PlatformWindow> platform_ = MakePlatformWindow();
    InputRecord input_;
    engine::ui::DrawList drawList_;
    bool running_ = true;
    bool minimised_ = false;
    int frame_ = 0;
    int status_ = 0;
    Uint64 last_ = 0;
    Uint64 opened_ = 0;             // when the window opened, for the figures' seconds
    Uint64 previousFrameStart_ = 0; // a frame's time runs from one frame's start to the next
};

int RunApp(const AppOptions& options, const std::function<std::unique_ptr<GameFace>()>& create) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        PrintNoDisplay("no video");
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Without a display SDL may fall back to an off-screen driver: fine for a fixed run that
    // writes a screenshot, but an interactive window nobody can see would run forever.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string driverName = driver ? driver : "";
    if ((driverName == "offscreen" || driverName == "dummy") && options.frames < 0) {
        SDL_SetError("only the '%s' video driver is available", driverName.c_str());
        PrintNoDisplay("no display");
        SDL_Quit();
        return 1;
    }
    const glm::ivec2 size = options.sizeGiven ? options.size : FitToDesktop(options.size);
    SDL_Window* window =
        SDL_CreateWindow("Horde", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        PrintNoDisplay("no window");
        SDL_Quit();
        return 1;
    }
    // Phones, web pages and some drivers only offer GLES 3.0; the shaders are written for both.
    const auto askForGles = [] {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    };
    bool gles = GlesOnly();
    if (gles) {
        askForGles();
    }
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl && !gles) {
        askForGles();
        gl = SDL_GL_CreateContext(window);
        gles = gl != nullptr;
    }
    if (!gl) {
        PrintNoDisplay("no OpenGL 3.3 or GLES 3.0 context");
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_GL_SetSwapInterval(options.frames > 0 ? 0 : 1);
    engine::Log::Debug(std::string("OpenGL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                       " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return RunMainLoop(std::make_unique<AppSession>(options, window, gl, gles, create));
}

} // namespace horde::frontend
