// Any bytes given to the save loader give either a whole record or a refusal, and a record that
// was accepted writes back to text that loads as the same record.
#include "engine/log/Log.h"
#include "game/save/PersitantDataUtils.h"
#include "game/save/SavedData.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool muted = (engine::Log::SetStderrEnabled(false), true);
    (void)muted;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto record = horde::PersitantDataUtils::ParseRecordText<horde::SavedData>(text, error);
    if (!record) {
        if (error.empty()) {
            std::fprintf(stderr, "refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    const std::string written = horde::PersitantDataUtils::SerializeRecord(*record);
    auto again = horde::PersitantDataUtils::ParseRecordText<horde::SavedData>(written, error);
    if (!again || !(*again == *record) || horde::PersitantDataUtils::SerializeRecord(*again) != written) {
        std::fprintf(stderr, "round trip changed the record: %s\n", written.c_str());
        std::abort();
    }
    return 0;
}
