#include "HordeOptions.h"

#include "app/launch/CommandLine.h"
#include "engine/data/NumberText.h"

namespace horde::app {

namespace {

constexpr int kMinSide = 16, kMaxSide = 8192;

bool ParseSide(std::string_view text, int& out) {
    out = engine::data::ParseWhole<int>(text).value_or(0);
    return out >= kMinSide && out <= kMaxSide;
}

// "WIDTHxHEIGHT", both sides in [16, 8192].
bool ParseSize(std::string_view text, glm::ivec2& out) {
    const size_t x = text.find('x');
    return x != std::string_view::npos && ParseSide(text.substr(0, x), out.x) &&
           ParseSide(text.substr(x + 1), out.y);
}

CLI::Validator WindowSize() {
    return CLI::Validator(
        [](std::string& text) {
            glm::ivec2 size{};
            return ParseSize(text, size) ? std::string()
                                         : "wants WIDTHxHEIGHT between " + std::to_string(kMinSide) +
                                               " and " + std::to_string(kMaxSide) + ", got '" + text + "'";
        },
        "");
}

} // namespace

void DeclareHordeOptions(CLI::App& app, HordeOptions& out) {
    frontend::AppOptions& w = out.window;
    using namespace launch;
    app.add_option_function<std::string>(
           "--size", [&w](const std::string& v) { w.sizeGiven = ParseSize(v, w.size); },
           "window size (default 720x1280 fitted to the desktop)")
        ->type_name("WxH")
        ->check(WindowSize());
    app.add_option("--frames", w.frames, "stop after N frames")->type_name("N")->check(WholeFrom(1));
    app.add_option("--screenshot", w.screenshot, "write the last frame as a PNG (one frame unless --frames)")
        ->type_name("FILE.png")
        ->check(NotEmpty("a file name"));
    app.add_flag("--overlay", w.overlay, "open the developer overlay (F1) at start");
    app.add_flag_function(
        "--mute", [&w](int64_t) { w.audio = false; }, "no sound");
    app.add_option("--content", w.contentDir, "content folder")
        ->type_name("DIR")
        ->check(NotEmpty("a folder"));
    app.add_option_function<std::string>(
           "--font", [&w](const std::string& v) { w.fontPath = w.boldFontPath = v; },
           "TrueType face for regular and bold text")
        ->type_name("FILE.ttf")
        ->check(NotEmpty("a TrueType file"));
    app.add_option_function<long long>(
           "--level",
           [&out](long long v) {
               out.window.level = v;
               out.levelGiven = true;
           },
           "play level N at once, without menus or saving")
        ->type_name("N")
        ->check(WholeFrom(0));
    app.add_option_function<uint64_t>(
           "--seed", [&w](uint64_t v) { w.seed = v; }, "seed of the game's random draws (default: random)")
        ->type_name("S")
        ->check(Unsigned());
    app.add_option("--data", out.dataDir, "keep the saved data in DIR")
        ->type_name("DIR")
        ->check(NotEmpty("a folder"));
    app.add_option("--input-script", out.inputScript, "play a scripted session beside the mouse and keys")
        ->type_name("FILE")
        ->check(NotEmpty("a file"));
    app.add_flag("--demo", w.demo, "show the fixed demo scene instead of the game");
    app.add_option("--preview", w.preview, "show level N as seen from the player's start")
        ->type_name("N")
        ->check(WholeFrom(0));
    app.add_flag("--merge-board", out.mergeBoard, "open the item merge board with a sample batch of tokens");
    app.add_option("--replay", out.replay, "play a recorded window game back")
        ->type_name("FILE")
        ->check(NotEmpty("a file"));
    app.add_option_function<std::string>(
           "--shadows",
           [&w](const std::string& v) {
               engine::render::ShadowQuality q{};
               engine::render::ParseShadowQuality(v, q);
               w.shadows = q;
           },
           "shadow quality, over the settings screen's choice")
        ->type_name("off|low|high")
        ->check(CLI::IsMember({"off", "low", "high"}));
    app.add_flag("--stats", w.stats,
                 "print the measured frame figures: a JSON line per second, a summary at exit");
    app.add_flag("--no-rewarded", out.noRewarded,
                 "no rewarded video is ever available, as on a device without ads");
}

std::optional<int> ParseHordeOptions(int argc, const char* const* argv, HordeOptions& out) {
    CLI::App app{"horde: the game's window. Without options it opens the menus and plays the saved progress.",
                 "horde"};
    launch::Style(app);
    DeclareHordeOptions(app, out);
    if (std::optional<int> exit = launch::Parse(app, argc, argv)) {
        return exit;
    }
    if (!out.window.screenshot.empty() && out.window.frames < 0) {
        out.window.frames = 1;
    }
    return std::nullopt;
}

} // namespace horde::app
