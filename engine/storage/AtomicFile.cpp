#include "engine/storage/AtomicFile.h"

#include "engine/log/Log.h"
#include "engine/storage/FolderSync.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

// The one place that names temporaries: mkstemp fills the six X with letters and digits.
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::string_view kTemporaryUnique = "XXXXXX";

std::string TemporaryPatternOf(const std::filesystem::path& path) {
    return path.string() + std::string(kTemporaryInfix) + std::string(kTemporaryUnique);
}

std::string Why() {
    return std::strerror(errno);
}

// write may take only part of the data: if 4096 of 10000 bytes go out, the loop continues with the
// other 5904. A call interrupted by a signal before writing anything is repeated.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool Fail(const AtomicWriteOptions& options, const std::string& message) {
    if (options.error) {
        *options.error = message;
    } else {
        Log::Error(message);
    }
    return false;
}

// Writes `contents` to a fresh temporary next to `path` and renames it over `path`.
bool ReplaceWith(const std::filesystem::path& path, std::string_view contents,
                 const AtomicWriteOptions& options) {
    std::string pattern = TemporaryPatternOf(path);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return Fail(options, "Storage: cannot create a temporary file for " + path.string() + ": " + Why());
    }
    const std::string tmp(name.data());
    bool ok = WriteAll(fd, contents);
    std::string failure = ok ? "" : "write: " + Why();
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        failure = "sync: " + Why();
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = "close: " + Why();
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = "rename: " + Why();
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return Fail(options, "Storage: cannot write " + path.string() + " (" + failure + ")");
    }
    SyncFolder(path.parent_path());
    return true;
}

} // namespace

bool IsTemporaryOf(const std::filesystem::path& path, const std::filesystem::path& candidate) {
    if (candidate.parent_path() != path.parent_path()) {
        return false;
    }
    const std::string name = candidate.filename().string();
    const std::string prefix = path.filename().string() + std::string(kTemporaryInfix);
    if (name.size() != prefix.size() + kTemporaryUnique.size() ||
        name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c)) {
            return false;
        }
    }
    return true;
}

int RemoveStaleTemporaries(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    if (!path.has_filename()) {
        return 0;
    }
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path candidate = path.parent_path() / it->path().filename();
        std::error_code sec;
        if (IsTemporaryOf(path, candidate) &&
            fs::symlink_status(it->path(), sec).type() == fs::file_type::regular) {
            stale.push_back(it->path());
        }
    }
    int removed = 0;
    for (const fs::path& p : stale) {
        std::error_code rec;
        if (fs::remove(p, rec)) {
            ++removed;
        } else if (rec) {
            Log::Warning("Storage: cannot remove the stale temporary " + p.string() + ": " + rec.message());
        }
    }
    if (removed > 0) {
        Log::Info("Storage: removed " + std::to_string(removed) +
                  " temporary file(s) left by an interrupted write of " + path.string());
    }
    return removed;
}

std::filesystem::path BackupPathOf(const std::filesystem::path& path) {
    return std::filesystem::path(path.string() + ".bak");
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Storage: cannot read " + path.string());
        return std::nullopt;
    }
    std::ostringstream ss;
    // An empty file inserts nothing and sets failbit on ss alone, so the result is an empty
    // string, not nullopt.
    ss << in.rdbuf();
    if (in.bad()) {
        Log::Error("Storage: cannot read " + path.string());
        return std::nullopt;
    }
    return std::move(ss).str();
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents,
                     const AtomicWriteOptions& options) {
    // Catches paths such as "saves/", which name a folder.
    if (path.empty() || !path.has_filename()) {
        return Fail(options, "Storage: cannot write a file without a name");
    }
    std::error_code ec;
    if (options.createFolders && path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            return Fail(options,
                        "Storage: cannot create the folder of " + path.string() + ": " + ec.message());
        }
    }
    if (options.keepBackup && std::filesystem::is_regular_file(path, ec)) {
        // The backup is replaced atomically too, so a crash never leaves a half backup.
        std::optional<std::string> previous = ReadFile(path);
        // The backup comes first: if it fails, the target still holds its old contents.
        if (!previous || !ReplaceWith(BackupPathOf(path), *previous, options)) {
            return Fail(options, "Storage: backup of " + path.string() + " failed; file not replaced");
        }
    }
    return ReplaceWith(path, contents, options);
}

ReadStatus ReadFileBounded(const std::filesystem::path& path, size_t maxBytes, std::string& out,
                           std::string& error) {
    out.clear();
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        // A path that runs through a plain file (not_a_directory) counts as missing too.
        if (!ec || ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) {
            return ReadStatus::Missing;
        }
        error = "cannot read " + path.string() + ": " + ec.message();
        return ReadStatus::Failed;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "cannot read " + path.string() + ": not a regular file";
        return ReadStatus::Failed;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path.string() + ": " + ec.message();
        return ReadStatus::Failed;
    }
    if (size > maxBytes) {
        error = "file " + path.string() + " is too large (" + std::to_string(size) + " bytes, limit " +
                std::to_string(maxBytes) + ")";
        return ReadStatus::TooLarge;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string() + ": " + Why();
        return ReadStatus::Failed;
    }
    // Read at most one byte past the limit so a file growing under us is still refused.
    out.resize(static_cast<size_t>(size) + 1);
    // Asking for one byte more than size normally ends in eof and failbit, so gcount gives the
    // real length and only bad() is treated as an error.
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    out.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        error = "cannot read " + path.string();
        out.clear();
        return ReadStatus::Failed;
    }
    // size was within the limit above, so getting here takes growth in between: with limit and
    // size both 10, reading 11 bytes proves it.
    if (out.size() > maxBytes) {
        error = "file " + path.string() + " is too large (limit " + std::to_string(maxBytes) + " bytes)";
        out.clear();
        return ReadStatus::TooLarge;
    }
    return ReadStatus::Ok;
}

} // namespace engine
