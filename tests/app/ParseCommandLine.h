#pragma once
// Runs a command-line parser over `args` (after the program's name) the way main() would, and
// keeps what it printed.
//
//   Parsed<HordeOptions> p = ParseCommandLine<HordeOptions>("horde", {"--level", "3"},
//       [](int argc, const char* const* argv, HordeOptions& o) { return ParseHordeOptions(argc, argv, o); });
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace horde::testing {

template <class Options> struct Parsed {
    int exit = -1; // -1: the program goes on
    std::string out, err;
    Options options{};
};

template <class Options, class Parse>
Parsed<Options> ParseCommandLine(const char* program, std::vector<std::string> args, Parse&& parse) {
    args.insert(args.begin(), program);
    std::vector<const char*> argv;
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    Parsed<Options> p;
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const std::optional<int> exit = parse(static_cast<int>(argv.size()), argv.data(), p.options);
    p.out = ::testing::internal::GetCapturedStdout();
    p.err = ::testing::internal::GetCapturedStderr();
    p.exit = exit.value_or(-1);
    return p;
}

} // namespace horde::testing
