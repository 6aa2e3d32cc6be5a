#pragma once
// Checks of the files and folders a command line names, run once its options are parsed and
// before anything starts, so a launch that cannot work stops at once with the reason (the
// executables print it and exit with status 2) instead of playing nothing.
//
//   std::string why;
//   if (!CheckDataFolder(dataDir, why) || !CheckInputScriptFile(script, why)) { print why; exit 2; }
#include <string>

namespace horde {

// A data folder that can hold a save: it exists as a folder (it is created when missing) and
// this process may create files in it. False with `why` filled otherwise.
bool CheckDataFolder(const std::string& dir, std::string& why);
// An input script that can be read: a regular file this process can open, of at most
// kMaxInputScriptBytes. False with `why` filled otherwise.
bool CheckInputScriptFile(const std::string& path, std::string& why);

inline constexpr size_t kMaxInputScriptBytes = 4u * 1024u * 1024u;

} // namespace horde
