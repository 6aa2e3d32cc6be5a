// Any bytes given to the save loader give a record or a refusal with a reason. A JSON object
// always gives a record (every field that read kept), whose counts are inside their saved ranges
// and which writes back to text that loads, strictly, as the same record. No parsed tree is ever
// deeper than the reader's nesting limit.
#include "engine/log/Log.h"
#include "game/save/PersitantDataUtils.h"
#include "game/save/SavedData.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

// Depth of the tree, without recursion (a tree past the limit must not crash the check).
size_t Depth(const engine::data::Json& root) {
    size_t deepest = 0;
    std::vector<std::pair<const engine::data::Json*, size_t>> stack{{&root, 1}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        if (!node->is_structured()) {
            continue;
        }
        deepest = std::max(deepest, depth);
        for (const auto& child : *node) {
            stack.push_back({&child, depth + 1});
        }
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool muted = (engine::Log::SetStderrEnabled(false), true);
    (void)muted;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::data::LoadErrors errors;
    auto json = engine::data::ParseJson(text, "save.json", errors);
    if (!json) {
        if (errors.empty() || errors.front().message.empty()) {
            Fail("refused without a reason", std::string(text.substr(0, 200)));
        }
        return 0;
    }
    if (Depth(*json) > engine::data::kMaxJsonDepth) {
        Fail("a tree past the nesting limit was built", std::to_string(Depth(*json)));
    }
    if (!json->is_object()) {
        return 0;
    }
    horde::SavedData record = horde::PersitantDataUtils::SalvageRecord<horde::SavedData>(*json, errors);
    for (const auto& [key, count] : record.inventory.counts()) {
        const horde::SavedCountRange range = horde::SavedCountRangeOf(key);
        if (count < range.min || count > range.max) {
            Fail("a count out of its range was kept", horde::SavedKeyName(key) + " " + std::to_string(count));
        }
    }
    const std::string written = horde::PersitantDataUtils::SerializeRecord(record);
    std::string error;
    auto again = horde::PersitantDataUtils::ParseRecordText<horde::SavedData>(written, error);
    if (!again || !(*again == record) || horde::PersitantDataUtils::SerializeRecord(*again) != written) {
        Fail("round trip changed the record", written + " (" + error + ")");
    }
    return 0;
}
