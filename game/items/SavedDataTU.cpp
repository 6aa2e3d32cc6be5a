#include "game/items/SavedDataTU.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace horde {

namespace {

bool IsLevel(const SavedDataTUType& key) {
    return key.type == SavedDataTUCategory::PLAYER_LEVEL || key.type == SavedDataTUCategory::UPGRADE;
}

// `count` held inside the key's range when the key is a level; other counts are left as they are.
int64_t KeepLevelInRange(const SavedDataTUType& key, int64_t count) {
    if (!IsLevel(key)) {
        return count;
    }
    const SavedCountRange range = SavedCountRangeOf(key);
    const int64_t kept = std::clamp(count, range.min, range.max);
    if (kept != count) {
        engine::Log::Warning("Inventory: " + SavedKeyName(key) + " " + std::to_string(count) +
                             " is out of its range " + std::to_string(range.min) + ".." +
                             std::to_string(range.max) + "; kept at " + std::to_string(kept));
    }
    return kept;
}

} // namespace

SavedCountRange SavedCountRangeOf(const SavedDataTUType& key) {
    switch (key.type) {
    case SavedDataTUCategory::PLAYER_LEVEL:
        return {0, kMaxPlayerLevel};
    case SavedDataTUCategory::UPGRADE:
        return {0, kMaxUpgradeLevel};
    default:
        return {0, kMaxSavedCount};
    }
}

std::string SavedKeyName(const SavedDataTUType& key) {
    std::string name;
    switch (key.type) {
    case SavedDataTUCategory::CURRENCY:
        name = "CURRENCY";
        break;
    case SavedDataTUCategory::SKIN:
        name = "SKIN";
        break;
    case SavedDataTUCategory::BEST_SCORE_DEFAULT:
        name = "BEST_SCORE_DEFAULT";
        break;
    case SavedDataTUCategory::PLAYER_LEVEL:
        name = "PLAYER_LEVEL";
        break;
    case SavedDataTUCategory::UPGRADE:
        name = "UPGRADE";
        break;
    default:
        name = "category " + std::to_string(static_cast<int32_t>(key.type));
        break;
    }
    return key.id.empty() ? name : name + " \"" + key.id + "\"";
}

void SavedDataInventory::AddReward(const SavedDataTUType& type, int64_t count) {
    Base::AddReward(type, count);
    if (IsLevel(type)) {
        Base::SetCount(type, KeepLevelInRange(type, GetCount(type)));
    }
}

void SavedDataInventory::SetCount(const SavedDataTUType& type, int64_t count) {
    Base::SetCount(type, KeepLevelInRange(type, count));
}

int SavedDataInventory::ClampToSavedRanges(const std::string& where) {
    int moved = 0;
    for (const auto& [key, count] : counts().entries()) {
        const SavedCountRange range = SavedCountRangeOf(key);
        const int64_t kept = std::clamp(count, range.min, range.max);
        if (kept == count) {
            continue;
        }
        ++moved;
        engine::Log::Warning("Saved data: " + (where.empty() ? std::string("/") : where) + " count of " +
                             SavedKeyName(key) + " is " + std::to_string(count) + ", out of " +
                             std::to_string(range.min) + ".." + std::to_string(range.max) + "; " +
                             std::to_string(kept) + " is used");
        *counts().Find(key) = kept;
    }
    return moved;
}

} // namespace horde
