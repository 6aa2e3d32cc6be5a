#include "game/session/InputScript.h"

#include "engine/input/InputFrame.h"
#include "engine/log/Log.h"
#include "engine/log/Text.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace horde {

namespace {

// The blanks that separate words (those of std::isspace, as Words splits on), so a line of blanks
// alone is empty.
constexpr const char* kBlanks = " \t\r\n\v\f";

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(kBlanks);
    if (b == std::string::npos) {
        return {};
    }
    const size_t e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

std::optional<double> Number(const std::string& s) {
    try {
        size_t used = 0;
        const double v = std::stod(s, &used);
        if (used != s.size() || !std::isfinite(v)) {
            return std::nullopt;
        }
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The words after the command, as one text (names may hold spaces).
std::string Rest(const std::string& line, const std::string& command) {
    return Trim(line.substr(line.find(command) + command.size()));
}

} // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& name) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        if (const size_t hash = line.find('#'); hash != std::string::npos) {
            line = line.substr(0, hash);
        }
        line = Trim(line);
        if (line.empty()) {
            continue;
        }
        auto refuse = [&](const std::string& why) {
            // The line is quoted as text: it may hold any bytes, and warnings go into JSON output.
            script.warnings.push_back(engine::ValidUtf8(engine::CutText(
                "input script " + name + " line " + std::to_string(lineNo) + ": " + why + ": " + line,
                engine::kMaxLogLineBytes)));
            engine::Log::Warning(script.warnings.back());
        };
        const std::vector<std::string> w = Words(line);
        const std::string& cmd = w[0];
        ScriptStep step;
        step.line = lineNo;
        // Reads w[i] as a number that must not be negative.
        auto num = [&](size_t i, double& out) {
            if (i >= w.size()) {
                return false;
            }
            const auto v = Number(w[i]);
            if (!v || *v < 0.0) {
                return false;
            }
            out = *v;
            return true;
        };
        bool ok = true;
        std::string why;
        if (cmd == "wait") {
            step.op = ScriptOp::Wait;
            ok = w.size() == 2 && num(1, step.seconds);
            why = "wants a number of seconds";
        } else if (cmd == "wait-screen" || cmd == "expect-screen") {
            step.op = cmd == "wait-screen" ? ScriptOp::WaitScreen : ScriptOp::ExpectScreen;
            step.seconds = 30.0;
            ok =
                (w.size() == 2 || (w.size() == 3 && step.op == ScriptOp::WaitScreen && num(2, step.seconds)));
            if (ok) {
                step.text = w[1];
            }
            why = "wants a screen name (and a timeout in seconds)";
        } else if (cmd == "tap") {
            double x = 0.0, y = 0.0;
            if (w.size() == 3 && num(1, x) && num(2, y)) {
                step.op = ScriptOp::TapPoint;
                step.from = {static_cast<float>(x), static_cast<float>(y)};
            } else if (w.size() >= 2) {
                step.op = ScriptOp::TapElement;
                step.text = Rest(line, "tap");
                step.seconds = 10.0;
            } else {
                ok = false;
                why = "wants an element name or a point";
            }
        } else if (cmd == "hold") {
            step.op = ScriptOp::Hold;
            double x = 0.0, y = 0.0;
            ok = w.size() == 4 && num(1, x) && num(2, y) && num(3, step.seconds);
            step.from = {static_cast<float>(x), static_cast<float>(y)};
            why = "wants a point and a number of seconds";
        } else if (cmd == "drag") {
            step.op = ScriptOp::Drag;
            double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
            ok =
                w.size() == 6 && num(1, x1) && num(2, y1) && num(3, x2) && num(4, y2) && num(5, step.seconds);
            step.from = {static_cast<float>(x1), static_cast<float>(y1)};
            step.to = {static_cast<float>(x2), static_cast<float>(y2)};
            why = "wants two points and a number of seconds";
        } else if (cmd == "key") {
            step.op = ScriptOp::Key;
            ok = (w.size() == 2 || (w.size() == 3 && num(2, step.seconds))) &&
                 engine::input::KeyFromName(w[1]) != engine::input::Key::None;
            if (ok) {
                step.text = w[1];
            }
            why = "wants a key name (A..Z, 0..9, Space, Escape, Up...) and a number of seconds";
        } else if (cmd == "bot") {
            step.op = ScriptOp::Bot;
            ok = w.size() == 2 && (w[1] == "on" || w[1] == "off");
            step.on = ok && w[1] == "on";
            step.text = ok ? w[1] : std::string();
            why = "wants on or off";
        } else if (cmd == "debug") {
            step.op = ScriptOp::Debug;
            step.text = w.size() >= 2 ? Rest(line, "debug") : std::string();
            ok = !step.text.empty();
            why = "wants the name of a debug function";
        } else if (cmd == "screenshot") {
            step.op = ScriptOp::Screenshot;
            ok = w.size() == 2;
            if (ok) {
                step.text = w[1];
            }
            why = "wants a file name";
        } else if (cmd == "quit") {
            step.op = ScriptOp::Quit;
            ok = w.size() == 1;
            why = "takes nothing after it";
        } else {
            ok = false;
            why = "unknown command '" + cmd + "'";
        }
        if (!ok) {
            refuse(why);
            continue;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        InputScript script;
        script.warnings.push_back(engine::ValidUtf8("input script " + path + ": cannot be read"));
        engine::Log::Warning(script.warnings.back());
        return script;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

} // namespace horde
