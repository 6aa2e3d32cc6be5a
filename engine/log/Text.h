#pragma once
// Texts read from files made safe to print: valid UTF-8 for JSON output, and cut to a length a
// log line can carry.
//
//   std::string shown = engine::ValidUtf8(bytes);        // bad bytes become U+FFFD
//   std::string line = engine::CutText(value, 200);      // "abc... (12345 bytes cut)"
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Longest log line; longer messages are cut (see CutText).
inline constexpr size_t kMaxLogLineBytes = 2000;

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);
// `text` with every byte that does not start or continue a well-formed sequence replaced by
// U+FFFD, so JSON writers and text renderers accept it.
std::string ValidUtf8(std::string_view text);
// `text` when it holds at most `maxBytes` bytes; otherwise its first bytes up to a character
// boundary, then "... (N bytes cut)", the whole at most `maxBytes` + 32 bytes.
std::string CutText(std::string_view text, size_t maxBytes);

} // namespace engine
