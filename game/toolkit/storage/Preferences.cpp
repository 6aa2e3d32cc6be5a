/*
 * Forwards each call to the engine's store and saves after a change, so a setter costs a file
 * write. Integers pass through the store's int type, which shapes both GetInt and SetInt.
 */
#include "game/toolkit/storage/Preferences.h"

#include <limits>

namespace VARN::Toolkit {

JsonFilePreferences::JsonFilePreferences(std::string path) : path_(std::move(path)), store_(path_) {}

bool JsonFilePreferences::HasKey(const std::string& key) const {
    return store_.HasKey(key);
}

std::string JsonFilePreferences::GetString(const std::string& key, const std::string& fallback) const {
    return store_.GetString(key, fallback);
}

void JsonFilePreferences::SetString(const std::string& key, const std::string& value) {
    store_.SetString(key, value);
    store_.Save();
}

int64_t JsonFilePreferences::GetInt(const std::string& key, int64_t fallback) const {
    // Two reads with different defaults tell a stored value from a key of another type.
    const int v = store_.GetInt(key, 0);
    // A stored 0 reads as 0 both times and is returned; a missing key reads as 0, then 1, and
    // gives the fallback.
    if (v == 0 && store_.GetInt(key, 1) == 1) {
        return fallback;
    }
    return v;
}

void JsonFilePreferences::SetInt(const std::string& key, int64_t value) {
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    // Clamps instead of wrapping: 3000000000 is stored as 2147483647.
    store_.SetInt(key, static_cast<int>(value < lo ? lo : value > hi ? hi : value));
    store_.Save();
}

void JsonFilePreferences::DeleteKey(const std::string& key) {
    // Deleting an absent key skips the file write.
    if (store_.HasKey(key)) {
        store_.DeleteKey(key);
        store_.Save();
    }
}

void JsonFilePreferences::DeleteAll() {
    store_.DeleteAll();
    store_.Save();
}

} // namespace VARN::Toolkit
