#include "frontend/Platform.h"

#include <emscripten.h>

namespace horde::frontend {

namespace {

void OneFrame(void* arg) {
    auto* body = static_cast<LoopBody*>(arg);
    const double start = emscripten_get_now();
    const bool more = body->Frame();
    // What one frame costs the page's own code (the browser draws the GL commands after it).
    EM_ASM({ Module.hordeFrameCostMs = $0; }, emscripten_get_now() - start);
    if (!more) {
        emscripten_cancel_main_loop();
        body->Finish();
        delete body;
    }
}

} // namespace

void FirstFrameShown() {
    EM_ASM({
        if (window.hordeReady) {
            window.hordeReady();
        }
    });
}

bool GlesOnly() {
    return true;
}

bool MainLoopBlocks() {
    return false;
}

int RunMainLoop(std::unique_ptr<LoopBody> body) {
    // The browser owns the loop from here: the body lives until its last frame deletes it.
    // A rate of 0 follows the page's animation frames (the display's rate, paused when hidden).
    emscripten_set_main_loop_arg(OneFrame, body.release(), 0, false);
    return 0;
}

} // namespace horde::frontend
