/*
 * Replaces whole files through a temporary sibling and reads them back under a size limit. A write
 * must go in the order write, fsync, close, rename, folder sync, since each step relies on the one
 * before. Failures are reported through the return value and a message built from errno.
 */
#include "game/toolkit/storage/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace VARN::Toolkit::Storage {

namespace {

// Call it straight after the failing call, before close or unlink can overwrite errno.
std::string Describe(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

// Loops because write may accept just part of the data: after 4096 of 10000 bytes, p moves on and
// 5904 are left. A signal interruption is retried, and other errors are left in errno for the
// caller.
bool WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder entry itself is on the disk.
void SyncFolder(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent path, so the current folder is synced instead.
    if (folder.empty()) {
        folder = ".";
    }
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool WriteFileAtomic(const std::string& path, std::string_view content, std::string& error) {
    const std::string temp = path + ".tmp";
    // O_TRUNC discards whatever an interrupted earlier write left under the temporary name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Describe("cannot create", temp, errno);
        return false;
    }
    if (!WriteAll(fd, content)) {
        error = Describe("cannot write", temp, errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // The data must be on the disk before the rename; otherwise a power loss could leave the new
    // name pointing at incomplete content.
    if (::fsync(fd) != 0) {
        error = Describe("cannot flush", temp, errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // The descriptor is not closed again on failure, just the temporary file is removed.
    if (::close(fd) != 0) {
        error = Describe("cannot close", temp, errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = Describe("cannot replace", path, errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The new file is already in place here, so the outcome of the folder sync does not affect the
    // result.
    SyncFolder(path);
    return true;
}

ReadStatus ReadFileBounded(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
    out.clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Absence is an ordinary outcome, so `error` is left as it was.
        if (errno == ENOENT || errno == ENOTDIR) {
            return ReadStatus::Missing;
        }
        error = Describe("cannot read", path, errno);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "cannot read " + path + ": not a regular file";
        return ReadStatus::Failed;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        error = "file " + path + " is too large (" + std::to_string(st.st_size) + " bytes, limit " +
                std::to_string(maxBytes) + ")";
        return ReadStatus::TooLarge;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Describe("cannot open", path, errno);
        return ReadStatus::Failed;
    }
    // Read at most one byte past the limit so a file growing under us is still refused.
    out.resize(static_cast<size_t>(st.st_size) + 1);
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    // Shrinks to the bytes received. Reaching the end early sets eof and fail, not bad, which is
    // why bad() alone is tested below.
    out.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        error = "cannot read " + path;
        out.clear();
        return ReadStatus::Failed;
    }
    if (out.size() > maxBytes) {
        error = "file " + path + " is too large (limit " + std::to_string(maxBytes) + " bytes)";
        out.clear();
        return ReadStatus::TooLarge;
    }
    return ReadStatus::Ok;
}

} // namespace VARN::Toolkit::Storage
