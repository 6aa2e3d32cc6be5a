#include "app/launch/CommandLine.h"

#include "engine/data/NumberText.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace horde::launch {

namespace {

bool ParseWhole(const std::string& text, long long& out) {
    const std::optional<long long> v = engine::data::ParseWhole<long long>(text);
    out = v.value_or(0);
    return v.has_value();
}

bool ParseFinite(const std::string& text, double& out) {
    const std::optional<double> v = engine::data::ParseWhole<double>(text);
    out = v.value_or(0.0);
    return v.has_value() && std::isfinite(out);
}

std::string Got(const std::string& text) {
    return ", got '" + text + "'";
}

std::string Number(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

// The program's own name: the first word of the app's name ("horde-sim --balance").
std::string Program(const CLI::App& app) {
    const std::string& name = app.get_name();
    return name.substr(0, name.find(' '));
}

} // namespace

void Style(CLI::App& app) {
    app.get_formatter()->column_width(34);
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv) {
    // Help wins over everything else on the line, even over an option still missing its value.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(app.help().c_str(), stdout);
            return 0;
        }
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            std::fputs(app.help().c_str(), stdout);
            return 0;
        }
        std::fprintf(stderr, "%s: %s\nRun '%s --help' for the options.\n", Program(app).c_str(), e.what(),
                     app.get_name().c_str());
        return 2;
    }
    return std::nullopt;
}

CLI::Validator WholeFrom(long long min) {
    return CLI::Validator(
        [min](std::string& text) {
            long long v = 0;
            return ParseWhole(text, v) && v >= min
                       ? std::string()
                       : "wants a whole number from " + std::to_string(min) + Got(text);
        },
        "");
}

CLI::Validator WholeBetween(long long min, long long max) {
    return CLI::Validator(
        [min, max](std::string& text) {
            long long v = 0;
            return ParseWhole(text, v) && v >= min && v <= max
                       ? std::string()
                       : "wants a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                             Got(text);
        },
        "");
}

CLI::Validator Unsigned() {
    return CLI::Validator(
        [](std::string& text) {
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            return digits ? std::string() : "wants a whole number from 0" + Got(text);
        },
        "");
}

CLI::Validator NumberAbove(double min) {
    return CLI::Validator(
        [min](std::string& text) {
            double v = 0.0;
            return ParseFinite(text, v) && v > min ? std::string()
                                                   : "wants a number above " + Number(min) + Got(text);
        },
        "");
}

CLI::Validator NumberBetween(double min, double max) {
    return CLI::Validator(
        [min, max](std::string& text) {
            double v = 0.0;
            return ParseFinite(text, v) && v >= min && v <= max
                       ? std::string()
                       : "wants a number from " + Number(min) + " to " + Number(max) + Got(text);
        },
        "");
}

CLI::Validator NotEmpty(const std::string& what) {
    return CLI::Validator(
        [what](std::string& text) { return text.empty() ? "wants " + what : std::string(); }, "");
}

} // namespace horde::launch
