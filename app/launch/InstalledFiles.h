#pragma once
// Where an executable finds the files that ship with it. An installed copy lives in
// <prefix>/bin/ beside <prefix>/share/horde/ (content/ and fonts/); the build tree mirrors that
// layout (build/<preset>/app/ beside build/<preset>/share/horde/), so a copy runs from any
// folder and no path of the machine it was built on is compiled in.
//
//   options.contentDir = horde::launch::DefaultContentDir(argv[0]);   // --content overrides it
#include <string>

namespace horde::launch {

// <the executable's folder>/../share/horde: the executable found through the system (the link
// /proc/self/exe), else through `argv0`. Empty when neither names a file.
std::string SharedDataDir(const char* argv0);

// The content folder shipped with the executable (SharedDataDir + "/content").
std::string DefaultContentDir(const char* argv0);

// The TrueType face shipped with the executable (regular or bold), else the system's copy of
// the same face; the shipped path when neither exists, so the font's error names it.
std::string DefaultFont(const char* argv0, bool bold);

} // namespace horde::launch
