#pragma once
// Whole-file reads and crash-safe writes.
//
//   engine::WriteFileAtomic(dir / "save.json", text);                 // all or nothing
//   engine::WriteFileAtomic(dir / "save.json", text, {.keepBackup = true});  // old one -> .bak
//   std::optional<std::string> text = engine::ReadFile(dir / "save.json");
//
// A write goes to a temporary file in the same folder ("<name>.tmp-XXXXXX", six letters or
// digits), is flushed and synced to disk, then renamed over the target, so a reader (or the next
// start after a crash) sees either the old file or the whole new one, never a part. A process
// killed between the two leaves its temporary behind: RemoveStaleTemporaries clears them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AtomicWriteOptions {
    // Before replacing an existing file, keep its previous contents as "<name>.bak".
    bool keepBackup = false;
    // Create missing parent folders; when false a missing folder fails the write.
    bool createFolders = true;
    // When set, a failure is described here instead of being logged (callers with their own
    // messages, such as the save controller).
    std::string* error = nullptr;
};

enum class ReadStatus { Ok, Missing, TooLarge, Failed };

// Returns false (logged as an error, target untouched, no temporary left) when any step fails.
// The parent folder is created when missing unless the options say otherwise.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents,
                     const AtomicWriteOptions& options = {});
// The whole file; nullopt when it does not exist or cannot be read (a read error is logged,
// a missing file is not).
std::optional<std::string> ReadFile(const std::filesystem::path& path);
// The whole file into `out`, refusing files larger than `maxBytes` before reading them.
// Missing: no such file (nothing logged); TooLarge: nothing read; Failed: `error` says why.
ReadStatus ReadFileBounded(const std::filesystem::path& path, size_t maxBytes, std::string& out,
                           std::string& error);
// Whether `candidate` is a temporary file that a write of `path` makes (same folder, the name
// of `path` followed by ".tmp-" and six letters or digits).
bool IsTemporaryOf(const std::filesystem::path& path, const std::filesystem::path& candidate);
// Removes the temporaries of `path` that interrupted writes left (regular files only, nothing
// else of the folder) and logs how many went. Call it before the first write of a run: a write
// in progress elsewhere in the same folder would lose its temporary. Answers how many went.
int RemoveStaleTemporaries(const std::filesystem::path& path);
// "<name>.bak" next to `path`.
std::filesystem::path BackupPathOf(const std::filesystem::path& path);

} // namespace engine
