/*
 * Picks the data folder from the override, the environment or a relative fallback, and creates it
 * on each request if missing. The override is one process-wide path shared by
 * SetPersistentDataPath and PersistentDataPath; empty means none.
 */
#include "engine/storage/DataFolder.h"

#include "engine/log/Log.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path& Override() {
    static std::filesystem::path path;
    return path;
}

} // namespace

std::filesystem::path DefaultPersistentDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path p(xdg);
        if (p.is_absolute()) { // relative values are invalid by the convention; ignore them
            return p / "horde";
        }
    }
    // An empty HOME counts as unset; otherwise the result would be a relative path.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "horde";
    }
    return std::filesystem::path("horde-data");
}

std::filesystem::path PersistentDataPath() {
    std::filesystem::path dir = Override().empty() ? DefaultPersistentDataPath() : Override();
    if (Override().empty() && !dir.is_absolute()) {
        // Static, so the fallback is reported once per run although the path is worked out on each
        // call.
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning("Storage: no home folder; using " + dir.string() + " in the working folder");
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error("Storage: cannot create the data folder " + dir.string() + ": " + ec.message());
    }
    return dir;
}

void SetPersistentDataPath(const std::filesystem::path& path) {
    Override() = path;
}

} // namespace engine
