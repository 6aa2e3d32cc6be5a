#include "frontend/App.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace horde::frontend {

namespace {
// Accepts the text only if the whole of it is a number that fits T: "12" passes, while "12x", "",
// " 12" and "+12" fail. An unsigned T also refuses a minus sign.
template <class T> bool ParseNumber(std::string_view s, T& out) {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}
bool ParseInt(std::string_view s, int& out) {
    return ParseNumber(s, out);
}
} // namespace

const char* Usage() {
    return "usage: horde [--size WxH] [--frames N] [--screenshot FILE.png] [--overlay] [--mute] [--content "
           "DIR] [--font FILE] [--demo] [--level N] [--seed S] [--preview N] [--data DIR] [--input-script "
           "FILE] [--no-rewarded]";
}

bool ParseArgs(int argc, char** argv, AppOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. A value that itself starts with "--" is accepted as it stands.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--size") {
            if (!value(v)) {
                return false;
            }
            // Splits at the first 'x': "720x1280" gives 720 and 1280, while "720x1280x2" leaves
            // "1280x2", which ParseInt refuses. The npos test must come first, because x + 1 would
            // wrap round to 0.
            const size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string_view::npos || !ParseInt(v.substr(0, x), w) ||
                !ParseInt(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--size wants WIDTHxHEIGHT between 16 and 8192, got '" + std::string(v) + "'";
                return false;
            }
            out.size = {w, h};
            out.sizeGiven = true;
        } else if (a == "--frames") {
            int n = 0;
            // Refusing values below 1 keeps -1 free to mean "run until closed".
            if (!value(v) || !ParseInt(v, n) || n < 1) {
                error = "--frames wants a positive number";
                return false;
            }
            out.frames = n;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) {
                error = "--screenshot wants a file name";
                return false;
            }
            out.screenshot = std::string(v);
        } else if (a == "--content") {
            if (!value(v) || v.empty()) {
                error = "--content wants a folder";
                return false;
            }
            out.contentDir = std::string(v);
        } else if (a == "--font") {
            if (!value(v) || v.empty()) {
                error = "--font wants a TrueType file";
                return false;
            }
            out.fontPath = std::string(v);
            out.boldFontPath = std::string(v);
        } else if (a == "--level") {
            long long n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0) {
                error = "--level wants a level index from 0";
                return false;
            }
            out.level = n;
        } else if (a == "--preview") {
            long long n = 0;
            // Negative values are refused because -1 in the options means that no preview was
            // asked for.
            if (!value(v) || !ParseNumber(v, n) || n < 0) {
                error = "--preview wants a level index from 0";
                return false;
            }
            out.preview = n;
        } else if (a == "--seed") {
            uint64_t n = 0;
            // Covers the full unsigned 64-bit range. Since the field is optional, a seed of 0
            // remains distinct from no seed.
            if (!value(v) || !ParseNumber(v, n)) {
                error = "--seed wants a whole number";
                return false;
            }
            out.seed = n;
        } else if (a == "--demo") {
            out.demo = true;
        } else if (a == "--overlay") {
            out.overlay = true;
        } else if (a == "--mute") {
            out.audio = false;
        } else {
            error = "unknown option '" + std::string(a) + "'";
            return false;
        }
    }
    // A screenshot is written after the last frame, so an endless run would never reach it; one
    // frame is assumed. Doing this after the loop makes the order of --screenshot and --frames
    // irrelevant.
    if (!out.screenshot.empty() && out.frames < 0) {
        out.frames = 1;
    }
    return true;
}

} // namespace horde::frontend
