#pragma once
// What differs between a desktop window and a web page; the build picks frontend/desktop/ or
// frontend/web/. Who drives the frames: a desktop window loops until the game ends and paces
// itself; a page cannot block, so the browser calls one frame per animation frame and the call
// that starts the loop returns at once. Which GL: the page has only WebGL 2 (GLES 3.0).
#include <memory>

namespace horde::frontend {

// One running window: the loop calls Frame until it returns false, then Finish once.
class LoopBody {
public:
    virtual ~LoopBody() = default;
    // Handles the events, steps the game and draws one frame; false once the window is done.
    virtual bool Frame() = 0;
    // Frames per second the loop should hold itself to (0: as fast as the display shows them).
    virtual int TargetFrameRate() const = 0;
    // True while nothing needs drawing (a minimised window): the loop may sleep until an event.
    virtual bool Idle() const = 0;
    // Releases the window; the process exit status.
    virtual int Finish() = 0;
};

// Desktop: runs the frames and returns Finish's status. Web: hands the body to the browser's
// animation frames and returns 0 at once (the page keeps running).
int RunMainLoop(std::unique_ptr<LoopBody> body);

// Whether the platform's loop returns only when the game is over (false on the web).
bool MainLoopBlocks();

// Called once the first frame is on screen (the page then hides its loading bar).
void FirstFrameShown();

// True where only GLES 3.0 contexts exist, so desktop GL need not be tried first.
bool GlesOnly();

} // namespace horde::frontend
