#pragma once
// The persistent data folder: where the save file and the preferences live.
//
//   std::filesystem::path dir = engine::PersistentDataPath();   // created on first use
//   engine::SetPersistentDataPath(testDir);                      // tests point it elsewhere
//
// Default: $XDG_DATA_HOME/horde when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/horde, else "horde-data" in the working folder (logged as a warning).
#include <filesystem>

namespace engine {

// The folder, created if missing. A folder that cannot be created is logged as an error and
// still returned (writes into it then fail with their own logged error).
std::filesystem::path PersistentDataPath();
// Overrides the folder for the rest of the run; an empty path restores the default.
void SetPersistentDataPath(const std::filesystem::path& path);
// The default folder, ignoring any override (not created).
std::filesystem::path DefaultPersistentDataPath();

} // namespace engine
