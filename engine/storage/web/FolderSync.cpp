#include "engine/storage/FolderSync.h"

#include <emscripten.h>

namespace engine {

void SyncFolder(const std::filesystem::path&) {
    // The page's storage script (app/web/storage.js) owns the mount; without it (a page that
    // keeps nothing) the files stay in memory.
    EM_ASM({
        if (Module.hordePersist) {
            Module.hordePersist();
        }
    });
}

} // namespace engine
