#include "engine/storage/FolderSync.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

void SyncFolder(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace engine
