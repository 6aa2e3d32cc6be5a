#pragma once
// The command line of every executable: CLI11, with the same rules everywhere.
//
//   CLI::App app{"runs the game without a window", "horde-sim"};
//   horde::launch::Style(app);
//   app.add_option("--level", o.level, "level to play")->type_name("N")->check(horde::launch::WholeFrom(0));
//   if (std::optional<int> exit = horde::launch::Parse(app, argc, argv)) return *exit;
//
// --help (or -h) anywhere prints the options, one line each, on stdout: exit status 0. An
// unknown option, a missing or bad value is one line on stderr naming the option, then a hint
// to --help: exit status 2. An option given twice keeps its last value.
//
// The validators below answer with plain messages ("--runs: wants a whole number from 1, got
// '0'"); they add nothing to the option's line in the help, so its value name (`type_name`)
// reads as in the README's usage blocks.
#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace horde::launch {

// The house style: a wide option column and last-value-wins for repeated options. Call it
// before adding options.
void Style(CLI::App& app);

// Parses the command line into the options `app` was given. nullopt: go on; otherwise the
// process exit status (0 after the help, 2 after a message).
std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv);

// A whole number (optionally signed) not below `min`.
CLI::Validator WholeFrom(long long min);
// A whole number in [min, max].
CLI::Validator WholeBetween(long long min, long long max);
// Digits only, no sign: seeds and other unsigned values (so "-1" does not wrap around).
CLI::Validator Unsigned();
// A finite number above `min` (excluded).
CLI::Validator NumberAbove(double min);
// A finite number in [min, max].
CLI::Validator NumberBetween(double min, double max);
// Any text but the empty one; `what` names what is wanted ("a folder", "a file name").
CLI::Validator NotEmpty(const std::string& what);

} // namespace horde::launch
