#include "engine/storage/Preferences.h"

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

#include <cmath>
#include <limits>
#include <system_error>

namespace engine {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

std::filesystem::path Preferences::DefaultFile() {
    return PersistentDataPath() / "preferences.json";
}

void Preferences::Load() {
    RemoveStaleTemporaries(file_);
    std::optional<std::string> text = ReadFile(file_);
    if (!text) {
        return;
    }
    data::LoadErrors refused;
    data::OrderedJson j = data::CheckJsonText(*text, file_.string(), refused)
                              ? data::OrderedJson::parse(*text, nullptr, /*allow_exceptions=*/false)
                              : data::OrderedJson(nullptr);
    if (!j.is_discarded() && j.is_object()) {
        values_ = std::move(j);
        return;
    }
    std::filesystem::path aside(file_.string() + ".corrupt");
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    Log::Error("Unreadable preferences " + file_.string() + " (not a JSON object); " +
               (ec ? "left in place" : "moved to " + aside.string()) + ", starting empty");
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    dirty_ = true;
}

void Preferences::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    dirty_ = true;
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: refused a float that is not finite for " + std::string(key));
        return;
    }
    // Stored as a JSON float even when whole: 2.0f is written as 2.0 and reads back through
    // GetFloat, while a plain 2 is an integer and gives the fallback.
    values_[std::string(key)] = static_cast<double>(value);
    dirty_ = true;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) {
        return std::string(fallback);
    }
    return it->get<std::string>();
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) {
        return fallback;
    }
    // A hand-edited file may hold numbers no int can take.
    if (it->is_number_unsigned()) {
        uint64_t u = it->get<uint64_t>();
        // Compared while still unsigned, so 3000000000 gives the fallback instead of wrapping to a
        // negative int.
        return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : fallback;
    }
    int64_t v = it->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(v);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_float()) {
        return fallback;
    }
    return static_cast<float>(it->get<double>());
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    // Removing an absent key changes nothing, so dirty_ is left alone.
    if (values_.erase(std::string(key)) > 0) {
        dirty_ = true;
    }
}

void Preferences::DeleteAll() {
    values_ = data::OrderedJson::object();
    dirty_ = true;
}

bool Preferences::Save() {
    if (!WriteFileAtomic(file_, values_.dump(2) + "\n")) {
        // dirty_ keeps its value, so unsaved changes still show and Save can be tried again.
        return false;
    }
    dirty_ = false;
    return true;
}

} // namespace engine
