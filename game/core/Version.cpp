#include "horde/BuildInfo.h"

namespace horde {
// Keeps the game library non-empty and exposes the build commit for logs.
const char* BuildCommit() {
    return build::kCommit;
}
} // namespace horde
