#pragma once
// An input script: a session written as one command per line, played in order by
// InputScriptPlayer in the simulator and in the window. '#' starts a comment; blank lines are
// skipped. Times are seconds of real time (the game may be frozen or in bullet time).
//
//   wait 1.5                  do nothing for 1.5 s
//   wait-screen MainMenu 30   until the screen MainMenu is shown (default 30 s; the screens
//                             shown are remembered, so one shown before this line counts)
//   tap Start                 tap the interface element named Start once it is shown (up to
//                             10 s); "Victory/Continue" names a Continue under Victory
//   tap 360 640               tap a point of the 720x1280 reference screen (pixels from the
//                             bottom-left corner, scaled to the real screen)
//   hold 180 300 2            press a point for 2 s, then release
//   drag 180 300 180 420 3    press the first point, slide to the second in a quarter of the
//                             time, hold there, release after 3 s (the move joystick)
//   key W 2                   hold a key for 2 s; "key Escape" presses and releases it (its
//                             release is the device's back key)
//   bot on                    a simple bot turns the player towards the nearest zombie and
//                             backs off when one is close, until "bot off"; the automatic
//                             fire shoots
//   debug RICH +100000        run the application's debug function of that name
//   screenshot menu.png       the window writes the next frame there (the simulator skips it)
//   expect-screen Victory     warn unless the last screen shown is Victory
//   quit                      end the session
//
// A bad line is a warning naming its line number and text; the other lines still play.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace horde {

enum class ScriptOp {
    Wait,
    WaitScreen,
    TapElement,
    TapPoint,
    Hold,
    Drag,
    Key,
    Bot,
    Debug,
    Screenshot,
    ExpectScreen,
    Quit
};

struct ScriptStep {
    ScriptOp op = ScriptOp::Wait;
    int line = 0;         // 1-based line of the file
    std::string text;     // element, screen, key, debug function or file name
    glm::vec2 from{0.0f}; // reference-screen points
    glm::vec2 to{0.0f};
    double seconds = 0.0; // duration or timeout
    bool on = false;      // bot on / off
};

struct InputScript {
    std::vector<ScriptStep> steps;
    // One line per refused line: "input script <name> line <n>: <why>: <text>".
    std::vector<std::string> warnings;

    // Never fails: bad lines are left out and listed in `warnings` (also logged).
    static InputScript Parse(const std::string& text, const std::string& name = "script");
    // Reads and parses a file; an unreadable file gives no steps and one warning.
    static InputScript Load(const std::string& path);
};

// The size of the reference screen that script points are written for.
inline constexpr glm::vec2 kScriptReferenceScreen{720.0f, 1280.0f};

} // namespace horde
