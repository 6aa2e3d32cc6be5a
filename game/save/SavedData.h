#pragma once
// Everything the player keeps between runs: one record, written whole as the save file.
//
// The file is compact JSON with the fields below in this order (base fields first). Reading
// starts from a fresh record and overwrites the fields whose keys are present; absent keys keep
// the defaults and unknown keys are ignored (and disappear at the next save). The field order
// and names are the file format: never rename or reorder them.
#include "game/items/SavedDataTU.h"

#include <cstdint>
#include <string>
#include <vector>

namespace horde {

// Best result of one level.
struct LevelsData {
    int64_t score = 0;
    int32_t starsCount = 0;
    friend bool operator==(const LevelsData&, const LevelsData&) = default;
};
template <class V> void visit(LevelsData& r, V& v) {
    v("score", r.score);
    v("starsCount", r.starsCount);
}

struct TutoData {
    bool started = false;
    bool ended = false;
    friend bool operator==(const TutoData&, const TutoData&) = default;
};
template <class V> void visit(TutoData& r, V& v) {
    v("started", r.started);
    v("ended", r.ended);
}

// One customizable the player has touched (a skin...).
struct CustomizableData {
    std::string id;
    bool forceUnlock = false;
    bool unlocked = false;
    friend bool operator==(const CustomizableData&, const CustomizableData&) = default;
};
template <class V> void visit(CustomizableData& r, V& v) {
    v("id", r.id);
    v("forceUnlock", r.forceUnlock);
    v("unlocked", r.unlocked);
}

struct PlayerSkinData : CustomizableData {
    std::string name;
    friend bool operator==(const PlayerSkinData&, const PlayerSkinData&) = default;
};
template <class V> void visit(PlayerSkinData& r, V& v) {
    visit(static_cast<CustomizableData&>(r), v);
    v("name", r.name);
}

template <class TData> struct CustomizablesDataBase {
    std::string currentId;
    std::vector<TData> customizablesList;
    friend bool operator==(const CustomizablesDataBase&, const CustomizablesDataBase&) = default;
};
template <class TData, class V> void visit(CustomizablesDataBase<TData>& r, V& v) {
    v("currentId", r.currentId);
    v("customizablesList", r.customizablesList);
}

struct PlayerSkinsData : CustomizablesDataBase<PlayerSkinData> {};
template <class V> void visit(PlayerSkinsData& r, V& v) {
    visit(static_cast<CustomizablesDataBase<PlayerSkinData>&>(r), v);
}

struct SavedData {
    SavedDataInventory inventory;
    std::vector<LevelsData> levelsData;
    PlayerSkinsData playerSkins;
    bool vibrationEnabled = true;
    bool audioEnabled = true;
    bool musicEnabled = true;
    // UTC, in 100-nanosecond ticks from 1 January of year 1; 0 is a valid (very old) time.
    int64_t lastIdleGetTime = 0;
    int32_t playerRank = 5000;
    TutoData tutoData;

    friend bool operator==(const SavedData&, const SavedData&) = default;
};
template <class V> void visit(SavedData& r, V& v) {
    v("inventory", r.inventory);
    v("levelsData", r.levelsData);
    v("playerSkins", r.playerSkins);
    v("vibrationEnabled", r.vibrationEnabled);
    v("audioEnabled", r.audioEnabled);
    v("musicEnabled", r.musicEnabled);
    v("lastIdleGetTime", r.lastIdleGetTime);
    v("playerRank", r.playerRank);
    v("tutoData", r.tutoData);
}

// Highest level index a result may be registered for: the highest player level.
inline constexpr int kMaxLevelsDataIndex = static_cast<int>(kMaxPlayerLevel);

// The entry of level `index`, appending zero entries up to it when the list is shorter.
// Null (with an error logged) for a negative index or one above kMaxLevelsDataIndex.
LevelsData* GetOrCreateLevelsData(std::vector<LevelsData>& levels, int index);

} // namespace horde
