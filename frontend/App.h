#pragma once
// The window front-end: opens an SDL2 window with an OpenGL 3.3 core context, turns mouse,
// keys and touch screens into one input record per frame, steps the game, draws its scene and
// canvases, the developer overlay (F1) and, on request, writes a screenshot.
//
//   horde::frontend::AppOptions options;  options.frames = 60;  options.screenshot = "shot.png";
//   return horde::frontend::RunApp(options, [] { return std::make_unique<MyGame>(); });
//
// Input: left mouse button = one touch (drag = move), right button = a second touch; WASD walk
// (the player's key bindings); the arrows hold a touch on the left half that moves like the
// joystick; Escape = back key;
// F1 = overlay; other keys are passed on for the debug functions. The loop caps at the scene's
// target frame rate (vsync where available), pauses while minimised and follows resizes.
// The frame's game update and drawing are timed on the real clock (also under --frames, where
// the game steps a fixed 1/60 s): the overlay shows the figures, --stats prints them
// (RenderStats.h).
#include "engine/render/RenderWorld.h"
#include "frontend/GameFace.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace horde::frontend {

struct AppOptions {
    glm::ivec2 size{720, 1280};
    bool sizeGiven = false; // an explicit size is used as is; the default is fitted to the desktop
    int frames = -1;        // stop after this many frames (-1: run until closed)
    std::string screenshot; // PNG written after the last frame
    bool overlay = false;   // open the developer overlay at start
    bool audio = true;
    std::string contentDir;
    bool demo = false;      // the fixed demo scene instead of the game
    long long level = 0;    // level the game warms up
    long long preview = -1; // show this level from the player's start instead of the game
    std::optional<uint64_t> seed;
    std::optional<engine::render::ShadowQuality> shadows; // over the settings screen's choice
    bool stats = false;       // one JSON line of measured figures per second, a summary at exit
    std::string fontPath;     // TrueType faces; an unreadable one falls back to the built-in font
    std::string boldFontPath; // (an unreadable bold face: the regular one)
};

// Returns the process exit status: 0, or 1 when no window could be opened.
int RunApp(const AppOptions& options, const std::function<std::unique_ptr<GameFace>()>& create);

} // namespace horde::frontend
