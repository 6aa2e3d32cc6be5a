#pragma once
// Crash-safe whole-file writes and bounded whole-file reads.
//
//   std::string error;
//   if (!VARN::Toolkit::Storage::WriteFileAtomic("save/data.json", text, error)) Log::Error(error);
//
// WriteFileAtomic writes a temporary file in the same folder, flushes it to the disk and renames
// it over the target, so a crash or a power loss leaves either the old file or the new one,
// never a truncated mix. On failure it returns false, fills `error`, removes the temporary file
// and leaves the old file untouched. The folder must exist.
#include <cstddef>
#include <string>
#include <string_view>

namespace VARN::Toolkit::Storage {

bool WriteFileAtomic(const std::string& path, std::string_view content, std::string& error);

enum class ReadStatus { Ok, Missing, TooLarge, Failed };

// Reads the whole file into `out`. Missing when there is no such file; TooLarge (nothing read)
// when it is bigger than `maxBytes`; Failed with `error` filled when it cannot be read.
ReadStatus ReadFileBounded(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

} // namespace VARN::Toolkit::Storage
