#pragma once
// The last step of a crash-safe write: makes a rename in `dir` durable. On a desktop that is
// syncing the folder itself; in a web page, writing the in-memory files out to the browser's
// persistent storage (asynchronously: the page's storage script queues it). Failure is not
// fatal: the file is already whole.
#include <filesystem>

namespace engine {

void SyncFolder(const std::filesystem::path& dir);

} // namespace engine
