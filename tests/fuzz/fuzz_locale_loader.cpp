// Any bytes given to the locale loader give a usable locale or a refusal; every key of an
// accepted locale translates to its text.
#include "engine/log/Log.h"
#include "game/toolkit/localization/LocaleDef.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool muted = (engine::Log::SetStderrEnabled(false), true);
    (void)muted;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto locale = VARN::Toolkit::Localization::ParseLocale(text, "fuzz.json");
    if (!locale) {
        return 0;
    }
    for (const auto& [key, value] : locale->keys) {
        const std::string* found = locale->keys.Find(key);
        if (key.empty() || !found || *found != value) {
            std::abort();
        }
    }
    return 0;
}
