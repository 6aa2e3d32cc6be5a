/*
 * Announces each event to listeners, then appends it as one JSON line to a size-limited file.
 * Append builds the line, WriteLine rotates and writes, and Fail turns the first failure into a
 * warning.
 */
#include "game/publisher/AnalyticsLog.h"

#include "engine/log/Log.h"
#include "engine/storage/WallClock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace VARN {

AnalyticsLog::AnalyticsLog(std::filesystem::path folder, const engine::WallClock* clock, size_t maxBytes)
    : folder_(std::move(folder)), clock_(clock), maxBytes_(maxBytes == 0 ? kDefaultMaxBytes : maxBytes) {}

bool AnalyticsLog::Append(const engine::data::OrderedJson& event) {
    onEvent.Invoke(event);
    // The timestamp goes into a copy, since the caller's event is const and listeners have already
    // seen it.
    engine::data::OrderedJson line = event;
    if (clock_ != nullptr) {
        line["utc"] = engine::FormatUtc(clock_->NowUnixSeconds());
    }
    // Indent -1 keeps the object on one line; the replace handler substitutes invalid UTF-8 where
    // the default would throw.
    return WriteLine(line.dump(-1, ' ', false, engine::data::OrderedJson::error_handler_t::replace) + "\n");
}

void AnalyticsLog::Fail(const std::string& why) {
    if (!warned_) {
        warned_ = true;
        engine::Log::Warning("Analytics events cannot be written to " + file().string() + " (" + why +
                             "); they are dropped");
    }
}

bool AnalyticsLog::WriteLine(const std::string& line) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::string path = file().string();
    struct stat st {};
    // With a limit of 100, a 90-byte file rotates before a 20-byte line but not before a 10-byte
    // one. An empty file is not rotated, however long the line.
    if (::stat(path.c_str(), &st) == 0 && st.st_size > 0 &&
        static_cast<size_t>(st.st_size) + line.size() > maxBytes_) {
        std::filesystem::rename(file(), rotatedFile(), ec);
        if (ec) {
            Fail("rotation failed: " + ec.message());
            return false;
        }
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail(std::strerror(errno));
        return false;
    }
    const ssize_t written = ::write(fd, line.data(), line.size());
    // Saved first because close may overwrite errno.
    const int writeErr = errno;
    ::close(fd);
    if (written != static_cast<ssize_t>(line.size())) {
        Fail(written < 0 ? std::strerror(writeErr) : "short write");
        return false;
    }
    return true;
}

} // namespace VARN
