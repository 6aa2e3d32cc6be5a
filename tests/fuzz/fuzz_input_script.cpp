// Any bytes given as an input script give steps and warnings, never a failure, and every
// warning is text a JSON line can carry as it is (the simulator prints each one).
#include "engine/log/Log.h"
#include "game/session/InputScript.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool muted = (engine::Log::SetStderrEnabled(false), true);
    (void)muted;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const horde::InputScript script = horde::InputScript::Parse(text, "fuzz.txt");
    for (const std::string& w : script.warnings) {
        try {
            (void)nlohmann::json{{"event", "script_warning"}, {"message", w}}.dump();
        } catch (const nlohmann::json::exception& e) {
            std::fprintf(stderr, "a warning JSON cannot print: %s\n", e.what());
            std::abort();
        }
    }
    return 0;
}
