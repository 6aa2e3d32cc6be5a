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
#include "frontend/SceneRenderer.h"
#include "frontend/Screenshot.h"
#include "frontend/UiRenderer.h"
#include "frontend/audio/OpenAlBackend.h"
#include "frontend/desktop/Controllers.h"
#include "frontend/desktop/WindowMode.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cstdio>

namespace horde::frontend {

namespace {

void PrintNoDisplay(const char* what) {
    std::fprintf(stderr,
                 "horde: cannot open the window (%s: %s).\n"
                 "Run it where a display is available, or under a virtual one:\n"
                 "  xvfb-run -a -s \"-screen 0 1280x1400x24\" horde [options]\n"
                 "(./scripts/play does this when no display is set.)\n",
                 what, SDL_GetError());
}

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

int RunApp(const AppOptions& options, const std::function<std::unique_ptr<GameFace>()>& create) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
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
    bool gles = false;
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl) {
        // Phones and some drivers only offer GLES 3.0; the shaders are written for both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        gl = SDL_GL_CreateContext(window);
        gles = gl != nullptr;
    }
    if (!gl) {
        PrintNoDisplay("no OpenGL 3.3 or GLES 3.0 context");
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    const bool fixedFrames = options.frames > 0;
    SDL_GL_SetSwapInterval(fixedFrames ? 0 : 1);
    engine::Log::Debug(std::string("OpenGL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                       " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    int status = 0;
    {
        Font font;
        font.Load(options.fontPath, options.boldFontPath);
        TextureCache textures(options.contentDir);
        UiRenderer uiRenderer(font, textures);
        uiRenderer.Init(gles);
        SceneRenderer sceneRenderer(textures);
        sceneRenderer.Init(gles);
        DebugOverlay overlay;
        overlay.Init(window, gl, gles);
        overlay.SetVisible(options.overlay);

        std::unique_ptr<GameFace> game = create();
        engine::Scene& scene = game->scene();
        auto* ui = scene.GetSystem<engine::ui::UiSystem>();
        if (!ui) {
            ui = scene.AddSystem<engine::ui::UiSystem>(scene);
        }
        ui->SetFontMetrics(&font);
        auto& world = engine::render::RenderWorld::Of(scene);
        if (options.audio && !fixedFrames) {
            if (auto backend = audio::OpenAlBackend::OpenDevice()) {
                engine::audio::AudioSystem::Of(scene).SetBackend(std::move(backend));
            }
        }

        glm::ivec2 drawable{0, 0};
        auto resize = [&] {
            glm::ivec2 d;
            SDL_GL_GetDrawableSize(window, &d.x, &d.y);
            if (d.x > 0 && d.y > 0 && d != drawable) {
                drawable = d;
                ui->SetScreenSize(glm::vec2(d));
                world.SetScreenSize(d.x, d.y);
            }
        };
        resize();

        InputMapper mapper;
        desktop::WindowMode windowMode;
        desktop::Controllers pads;
        InputRecord input;
        engine::ui::DrawList drawList;
        bool running = true, minimised = false;
        int frame = 0;
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        while (running) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            input.backKeyReleased = false;
            SDL_Event e;
            // While minimised nothing is drawn or stepped: wait for the window to come back.
            while (running && (minimised ? SDL_WaitEvent(&e) : SDL_PollEvent(&e))) {
                if (overlay.ProcessEvent(e)) {
                    continue;
                }
                if (e.type == SDL_QUIT) {
                    running = false;
                } else if (pads.Event(e, mapper, input)) {
                    // handled: sticks and buttons of a game controller
                } else if (e.type == SDL_WINDOWEVENT) {
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                        minimised = true;
                    } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                               e.window.event == SDL_WINDOWEVENT_SHOWN ||
                               e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                        minimised = false;
                        last = SDL_GetPerformanceCounter(); // no catch-up after a pause
                    } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        resize();
                    }
                    mapper.Event(e, window, drawable, *ui, input); // focus loss releases held input
                } else if (desktop::IsFullscreenToggle(e)) {
                    windowMode.ToggleFullscreen(window); // the size change that follows resizes the canvas
                } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
                    overlay.Toggle();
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
                    mapper.Event(e, window, drawable, *ui, input);
                }
            }
            if (!running) {
                break;
            }
            pads.Apply(mapper);
            mapper.End(drawable, input);

            const Uint64 now = SDL_GetPerformanceCounter();
            const double realDelta = fixedFrames ? 1.0 / 60.0 : static_cast<double>(now - last) / freq;
            last = now;
            game->Step(input, realDelta);
            if (scene.clock().quitRequested()) {
                running = false;
            }

            sceneRenderer.Draw(world, drawable);
            ui->BuildDrawList(drawList);
            uiRenderer.Draw(drawList, drawable);
            overlay.Draw(scene, static_cast<float>(realDelta));
            if (const std::string shot = game->TakeScreenshotRequest(); !shot.empty()) {
                // WriteScreenshot logs where it wrote the picture, or why it could not.
                if (!WriteScreenshot(shot, drawable)) {
                    status = 2;
                }
            }
            ++frame;
            if (fixedFrames && frame >= options.frames) {
                if (!options.screenshot.empty() && !WriteScreenshot(options.screenshot, drawable)) {
                    status = 2;
                }
                running = false;
            }
            SDL_GL_SwapWindow(window);

            const int fps = scene.clock().targetFrameRate();
            if (!fixedFrames && fps > 0) {
                // Vsync usually paces the loop; this covers drivers without it.
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
                const double budget = 1.0 / fps;
                if (spent < budget) {
                    SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
                }
            }
        }
        game->Shutdown();
        game.reset();
    }
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

} // namespace horde::frontend
