#pragma once
// Warnings about a bad name (unknown state, property, clip, group...) that would otherwise repeat
// every frame: each distinct (topic, name) pair is logged once per process.
//
//   engine::WarnOnce("Material", "unknown property " + name);   // true when this call logged
#include <string_view>

namespace engine {

// Logs `message` as a warning the first time this (topic, message) pair is seen; returns
// whether it logged.
bool WarnOnce(std::string_view topic, std::string_view message);

// Forgets what was logged (tests that assert on the first warning).
void ResetWarnOnce();

} // namespace engine
