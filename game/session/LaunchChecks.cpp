#include "game/session/LaunchChecks.h"

#include "engine/storage/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace horde {

namespace fs = std::filesystem;

bool CheckDataFolder(const std::string& dir, std::string& why) {
    std::error_code created, ec;
    fs::create_directories(dir, created);
    if (!fs::is_directory(dir, ec)) {
        why = "the data folder " + dir + " cannot hold a save: " +
              (fs::exists(dir, ec) ? std::string("it is not a folder")
                                   : "it cannot be created (" + created.message() + ")");
        return false;
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        why = "the data folder " + dir + " cannot hold a save: " + std::strerror(errno);
        return false;
    }
    return true;
}

bool CheckInputScriptFile(const std::string& path, std::string& why) {
    std::string text, error;
    switch (engine::ReadFileBounded(path, kMaxInputScriptBytes, text, error)) {
    case engine::ReadStatus::Ok:
        return true;
    case engine::ReadStatus::Missing:
        why = "the input script " + path + " cannot be read: no such file";
        return false;
    default:
        why = "the input script cannot be read: " + error;
        return false;
    }
}

} // namespace horde
