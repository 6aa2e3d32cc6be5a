// The window's renderer on a wave of 100 zombies: level 11 of the default content (the night
// yard... whichever ambiance the level plays in) warmed up and started, then 100 zombies of the
// five kinds placed on a grid in front of the player, from 5 to 32 m, and the game stepped 30
// frames so they walk and take their display modes. Needs a display: run it under Xvfb,
//   xvfb-run -a -s "-screen 0 1280x1400x24" build/release/bench/bench_render
// Figures, on the same frame every iteration:
//   BM_RenderCpu   the CPU time of drawing the frame (scene, shadow map, post, interface): the
//                  GL commands are issued, the GPU's work is waited for outside the timing;
//                  counters draw_calls, triangles, shadow_casters, ui_draw_calls come from the
//                  renderer's own counts and do not depend on the machine;
//   BM_RenderFinished  the same with glFinish inside the timing (with a software GL, the
//                  rasterising too);
//   BM_RenderPlanning  the renderer's own CPU work without any GL call: the frustum-culled
//                  draw list, its instanced batches, the shadow map's fit, caster list and
//                  depth batches (what a software GL's rasterising hides in the figures above);
//   BM_GameStep    one 1/60 s step of the game beside it (zombies walking, physics, HUD).
#include "engine/log/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "frontend/DrawBatches.h"
#include "frontend/Font.h"
#include "frontend/Gl.h"
#include "frontend/SceneRenderer.h"
#include "frontend/ShadowFit.h"
#include "frontend/UiRenderer.h"
#include "game/core/CoreController.h"
#include "game/player/Player.h"
#include "game/session/Game.h"
#include "game/zombies/ZombiesController.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr glm::ivec2 kScreen{720, 1280};
constexpr int kZombies = 100;
constexpr double kDt = 1.0 / 60.0;

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool gles = false;
    bool Open() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("bench_render", 0, 0, kScreen.x, kScreen.y, SDL_WINDOW_OPENGL);
        if (!window) {
            return false;
        }
        gl = SDL_GL_CreateContext(window);
        if (!gl) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            gl = SDL_GL_CreateContext(window);
            gles = gl != nullptr;
        }
        if (gl) {
            SDL_GL_SetSwapInterval(0);
        }
        return gl != nullptr;
    }
    ~Window() {
        if (gl) {
            SDL_GL_DeleteContext(gl);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
};

// The game, its wave of 100 and the window's renderers, built once for every benchmark.
struct WaveScene {
    Window window;
    std::unique_ptr<horde::frontend::Font> font;
    std::unique_ptr<horde::frontend::TextureCache> textures;
    std::unique_ptr<horde::frontend::UiRenderer> ui;
    std::unique_ptr<horde::frontend::SceneRenderer> renderer;
    std::unique_ptr<horde::Game> game;
    engine::ui::DrawList drawList;
    horde::GameInput input;
    int zombies = 0;
    bool ok = false;

    WaveScene() {
        engine::Log::SetStderrEnabled(false);
        if (!window.Open()) {
            std::fprintf(stderr, "bench_render: no window (%s); run it under xvfb-run\n", SDL_GetError());
            return;
        }
        horde::GameServices services;
        services.contentDir = HORDE_CONTENT_DIR;
        services.level = 11;
        services.seed = 1;
        engine::data::LoadErrors errors;
        game = horde::Game::Create(std::move(services), errors);
        if (!game) {
            return;
        }
        font = std::make_unique<horde::frontend::Font>();
        font->Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        textures = std::make_unique<horde::frontend::TextureCache>(HORDE_CONTENT_DIR);
        ui = std::make_unique<horde::frontend::UiRenderer>(*font, *textures);
        ui->Init(window.gles);
        renderer = std::make_unique<horde::frontend::SceneRenderer>(*textures);
        renderer->Init(window.gles);
        engine::Scene& scene = game->scene();
        auto* uiSystem = scene.GetSystem<engine::ui::UiSystem>();
        if (!uiSystem) {
            uiSystem = scene.AddSystem<engine::ui::UiSystem>(scene);
        }
        uiSystem->SetFontMetrics(font.get());
        uiSystem->SetScreenSize(glm::vec2(kScreen));
        engine::render::RenderWorld::Of(scene).SetScreenSize(kScreen.x, kScreen.y);
        for (int i = 0; i < 60; ++i) {
            game->Step(input, kDt);
        }
        Spawn();
        for (int i = 0; i < 30; ++i) {
            game->Step(input, kDt);
        }
        ok = zombies == kZombies;
    }

    void Spawn() {
        horde::CoreController& core = game->core();
        horde::ZombiesController* registry = core.zombiesController();
        horde::Player* player = core.CurrentPlayer();
        const engine::render::Camera* cam = engine::render::RenderWorld::Of(game->scene()).mainCamera();
        if (!registry || !player || !cam) {
            return;
        }
        glm::vec3 forward = cam->transform().rotation() * glm::vec3(0, 0, 1);
        forward.y = 0.0f;
        forward = glm::normalize(forward);
        const glm::vec3 right(forward.z, 0.0f, -forward.x);
        const glm::vec3 at = player->transform().position();
        const char* kinds[] = {"Walker", "Runner", "Crawler", "Brute", "Armoured"};
        const float tanHalf = std::tan(glm::radians(cam->fieldOfView()) * 0.5f) * cam->aspect();
        for (int k = 0; k < kZombies; ++k) {
            const int row = k / 10, col = k % 10;
            const float d = 5.0f + 3.0f * static_cast<float>(row);
            const float side = (static_cast<float>(col) / 9.0f * 2.0f - 1.0f) * d * tanHalf * 0.8f;
            const glm::vec3 p = at + forward * d + right * side;
            if (registry->SpawnZombie(kinds[k % 5], {p.x, at.y, p.z}, &player->gameObject())) {
                ++zombies;
            }
        }
    }

    horde::frontend::FrameCounters Draw() {
        horde::frontend::FrameCounters counters;
        renderer->Draw(engine::render::RenderWorld::Of(game->scene()), kScreen, counters);
        game->scene().GetSystem<engine::ui::UiSystem>()->BuildDrawList(drawList);
        ui->Draw(drawList, kScreen, counters);
        return counters;
    }
};

WaveScene& Wave() {
    static WaveScene wave;
    return wave;
}

// The wave, or null after marking the benchmark failed.
WaveScene* Ready(benchmark::State& state) {
    WaveScene& w = Wave();
    if (!w.ok) {
        state.SkipWithError("the wave scene could not be built (no display or no content)");
        return nullptr;
    }
    return &w;
}

void ReportCounters(benchmark::State& state, const horde::frontend::FrameCounters& c) {
    state.counters["draw_calls"] = static_cast<double>(c.drawCalls);
    state.counters["shadow_draw_calls"] = static_cast<double>(c.shadowDrawCalls);
    state.counters["ui_draw_calls"] = static_cast<double>(c.uiDrawCalls);
    state.counters["triangles"] = static_cast<double>(c.triangles);
    state.counters["shadow_casters"] = static_cast<double>(c.shadowCasters);
    state.counters["zombies"] = static_cast<double>(Wave().zombies);
}

void BM_RenderCpu(benchmark::State& state) {
    WaveScene* wave = Ready(state);
    if (!wave) {
        return;
    }
    WaveScene& w = *wave;
    horde::frontend::FrameCounters counters;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        counters = w.Draw();
        const auto end = std::chrono::steady_clock::now();
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    ReportCounters(state, counters);
}
BENCHMARK(BM_RenderCpu)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RenderFinished(benchmark::State& state) {
    WaveScene* wave = Ready(state);
    if (!wave) {
        return;
    }
    WaveScene& w = *wave;
    horde::frontend::FrameCounters counters;
    for (auto _ : state) {
        counters = w.Draw();
        glFinish();
    }
    ReportCounters(state, counters);
}
BENCHMARK(BM_RenderFinished)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RenderPlanning(benchmark::State& state) {
    WaveScene* wave = Ready(state);
    if (!wave) {
        return;
    }
    engine::render::RenderWorld& world = engine::render::RenderWorld::Of(wave->game->scene());
    const engine::render::Camera& cam = *world.mainCamera();
    glm::vec3 sun(0.0f, -1.0f, 0.0f);
    for (const engine::render::Light* l : world.lights()) {
        if (l->type() == engine::render::LightType::Directional && l->castShadows()) {
            sun = l->direction();
        }
    }
    std::vector<engine::render::DrawItem> items, casters;
    horde::frontend::DrawBatches batches, shadowBatches;
    for (auto _ : state) {
        world.BuildDrawList(cam, items);
        batches.Build(items, cam.transform().position());
        const horde::frontend::ShadowView view = horde::frontend::FitShadowView(
            cam.transform().position(), cam.transform().rotation(), cam.fieldOfView(), cam.aspect(),
            cam.nearClipPlane(), world.settings().shadowDistance, sun, 2048);
        world.BuildShadowCasterList(view.viewProj, casters);
        shadowBatches.BuildDepthOnly(casters);
        benchmark::DoNotOptimize(shadowBatches.instances().data());
    }
    state.counters["scene_batches"] = static_cast<double>(batches.batches().size());
    state.counters["shadow_batches"] = static_cast<double>(shadowBatches.batches().size());
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["casters"] = static_cast<double>(casters.size());
}
BENCHMARK(BM_RenderPlanning)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_GameStep(benchmark::State& state) {
    WaveScene* wave = Ready(state);
    if (!wave) {
        return;
    }
    WaveScene& w = *wave;
    for (auto _ : state) {
        w.game->Step(w.input, kDt);
    }
}
BENCHMARK(BM_GameStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
