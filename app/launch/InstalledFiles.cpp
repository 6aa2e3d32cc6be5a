#include "app/launch/InstalledFiles.h"

#include <filesystem>
#include <system_error>

namespace horde::launch {

namespace fs = std::filesystem;

namespace {

fs::path ExecutablePath(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) {
        return self;
    }
    if (argv0 == nullptr || *argv0 == '\0') {
        return {};
    }
    self = fs::weakly_canonical(fs::absolute(argv0, ec), ec);
    return ec ? fs::path() : self;
}

} // namespace

std::string SharedDataDir(const char* argv0) {
    const fs::path exe = ExecutablePath(argv0);
    if (exe.empty()) {
        return {};
    }
    return (exe.parent_path().parent_path() / "share" / "horde").string();
}

std::string DefaultContentDir(const char* argv0) {
    const std::string shared = SharedDataDir(argv0);
    return shared.empty() ? std::string("content") : shared + "/content";
}

std::string DefaultFont(const char* argv0, bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    const std::string shared = SharedDataDir(argv0);
    const fs::path shipped = fs::path(shared.empty() ? std::string("fonts") : shared + "/fonts") / file;
    // Debian's fonts-dejavu-core: what the build tree links to and the install copies.
    const fs::path system = fs::path("/usr/share/fonts/truetype/dejavu") / file;
    std::error_code ec;
    if (!fs::exists(shipped, ec) && fs::exists(system, ec)) {
        return system.string();
    }
    return shipped.string();
}

} // namespace horde::launch
