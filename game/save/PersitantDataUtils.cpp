#include "game/save/PersitantDataUtils.h"

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace horde::PersitantDataUtils {

namespace {

// The engine owns the folder; this keeps a string copy for callers that hold a reference.
const std::string& Folder() {
    static std::string folder;
    // Refreshed on every call, so a reference handed out earlier also changes once the folder has
    // been switched and this runs again.
    folder = engine::PersistentDataPath().string();
    return folder;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    // Fixed width, 8 digits, a T and 6 digits, makes 15 characters; BackupOrder relies on that
    // length, and text order equals time order.
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &tm);
    return buf;
}

// Sort key of a backup name "<file>.corrupt-<stamp>[-N]": the stamp, then N.
std::pair<std::string, long> BackupOrder(const std::string& suffix) {
    std::string stamp = suffix.substr(0, 15);
    long n = 0;
    // A suffix of the stamp plus "-12" gives (stamp, 12) and a bare stamp gives (stamp, 0).
    // Comparing N as a number puts 10 after 9, which text order would not.
    if (suffix.size() > 16 && suffix[15] == '-') {
        n = std::strtol(suffix.c_str() + 16, nullptr, 10);
    }
    return {stamp, n};
}

void PruneBackups(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::vector<std::pair<std::pair<std::string, long>, fs::path>> found;
    std::error_code ec;
    // A bare file name has an empty parent path, which cannot be listed, so the current folder is
    // used.
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // If the folder cannot be opened, the loop has no entries and nothing is pruned.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) {
            found.push_back({BackupOrder(name.substr(prefix.size())), entry.path()});
        }
    }
    if (static_cast<int>(found.size()) <= kCorruptBackupsKept) {
        return;
    }
    std::sort(found.begin(), found.end());
    // Oldest come first after the sort. With 5 found and 3 to keep, i takes 0 and 1, and the
    // newest three stay.
    for (size_t i = 0; i + kCorruptBackupsKept < found.size(); ++i) {
        fs::remove(found[i].second, ec);
    }
}

} // namespace

void SetPersistentDataPath(const std::string& folder) {
    // An empty folder becomes ".", since GetFullPersitantPath would otherwise produce a path
    // starting at the root.
    engine::SetPersistentDataPath(folder.empty() ? std::string(".") : folder);
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    // A failure is only logged; the new path stays in force.
    if (ec) {
        engine::Log::Error("Cannot create the persistent data folder " + Folder() + ": " + ec.message());
    }
}

const std::string& GetPersistentDataPath() {
    return Folder();
}

std::string GetFullPersitantPath(const std::string& subPath) {
    // Joined as text, so a subPath with a leading slash is still appended to the folder, where
    // fs::path's own operator would replace it.
    return Folder() + "/" + subPath;
}

LoadStatus ReadJson(const std::string& subPath, engine::data::Json& out, std::string& error) {
    const std::string path = GetFullPersitantPath(subPath);
    engine::Log::Debug("Loading " + path);
    std::string text;
    switch (engine::ReadFileBounded(path, kMaxSaveFileBytes, text, error)) {
    case engine::ReadStatus::Missing:
        return LoadStatus::Missing;
    case engine::ReadStatus::Ok:
        break;
    default:
        return LoadStatus::Corrupt;
    }
    engine::data::LoadErrors errors;
    auto json = engine::data::ParseJson(text, path, errors);
    if (!json) {
        error = errors.empty() ? "invalid JSON" : errors.front().message;
        return LoadStatus::Corrupt;
    }
    out = std::move(*json);
    return LoadStatus::Loaded;
}

void LogLoadError(const std::string& subPath, const std::string& error) {
    engine::Log::Error("Cannot load " + GetFullPersitantPath(subPath) + ": " + error);
}

bool WriteText(const std::string& subPath, const std::string& text) {
    std::string error;
    if (!engine::WriteFileAtomic(GetFullPersitantPath(subPath), text,
                                 {.createFolders = false, .error = &error})) {
        engine::Log::Error("Cannot save data: " + error);
        return false;
    }
    return true;
}

void RemoveData(const std::string& subPath) {
    std::error_code ec;
    // Removing a file that does not exist sets no error, so that case passes silently.
    fs::remove(GetFullPersitantPath(subPath), ec);
    if (ec) {
        engine::Log::Error("Cannot remove " + GetFullPersitantPath(subPath) + ": " + ec.message());
    }
}

int RemoveStaleTemporaries(const std::string& subPath) {
    return engine::RemoveStaleTemporaries(GetFullPersitantPath(subPath));
}

std::string BackupCorruptData(const std::string& subPath) {
    const fs::path file = GetFullPersitantPath(subPath);
    std::error_code ec;
    // With no file there is nothing to keep; the empty result is the same as for a failed rename.
    if (!fs::exists(file, ec)) {
        return {};
    }
    const std::string stamp = UtcStamp();
    const std::string base = file.string() + ".corrupt-" + stamp;
    // Several failures within one second: number them after the newest, so that pruning (which
    // may have removed the first of them) still sees them in order.
    long next = -1;
    const std::string prefix = file.filename().string() + ".corrupt-";
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) {
            auto [s, n] = BackupOrder(name.substr(prefix.size()));
            // Only backups from the same second matter; an unnumbered one counts as 0.
            if (s == stamp) {
                next = std::max(next, n);
            }
        }
    }
    // The first backup in a second takes the bare name, the next ones "-1" and "-2". If only "-2"
    // is left after pruning, the next is "-3".
    std::string target = next < 0 ? base : base + "-" + std::to_string(next + 1);
    fs::rename(file, target, ec);
    if (ec) {
        engine::Log::Error("Cannot keep the unreadable save file " + file.string() + ": " + ec.message());
        return {};
    }
    engine::Log::Warning("Unreadable save file kept as " + target);
    // Runs after the rename, so the new backup counts towards the number kept.
    PruneBackups(file);
    return target;
}

} // namespace horde::PersitantDataUtils
