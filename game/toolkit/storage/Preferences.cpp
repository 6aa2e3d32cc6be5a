#include "game/toolkit/storage/Preferences.h"

#include "engine/log/Log.h"
#include "game/toolkit/storage/AtomicFile.h"

#include <cstdio>

namespace VARN::Toolkit {

namespace {
constexpr size_t kMaxPreferencesBytes = 1u << 20;
}

JsonFilePreferences::JsonFilePreferences(std::string path) : path_(std::move(path)) {
    std::string text;
    std::string error;
    auto status = Storage::ReadFileBounded(path_, kMaxPreferencesBytes, text, error);
    if (status == Storage::ReadStatus::Missing) {
        return;
    }
    if (status == Storage::ReadStatus::Ok) {
        nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (j.is_object()) {
            entries_ = std::move(j);
            return;
        }
        error = "not a JSON object";
    }
    const std::string kept = path_ + ".corrupt";
    std::rename(path_.c_str(), kept.c_str());
    engine::Log::Error("Unreadable preferences " + path_ + " (" + error + "), kept as " + kept +
                       "; starting with no preferences");
}

bool JsonFilePreferences::HasKey(const std::string& key) const {
    return entries_.contains(key);
}

std::string JsonFilePreferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void JsonFilePreferences::SetString(const std::string& key, const std::string& value) {
    entries_[key] = value;
    Write();
}

int64_t JsonFilePreferences::GetInt(const std::string& key, int64_t fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end() || !it->is_number_integer()) {
        return fallback;
    }
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
        return fallback;
    }
    return it->get<int64_t>();
}

void JsonFilePreferences::SetInt(const std::string& key, int64_t value) {
    entries_[key] = value;
    Write();
}

void JsonFilePreferences::DeleteKey(const std::string& key) {
    if (entries_.erase(key) > 0) {
        Write();
    }
}

void JsonFilePreferences::DeleteAll() {
    entries_ = nlohmann::json::object();
    Write();
}

void JsonFilePreferences::Write() {
    std::string error;
    // Invalid UTF-8 in a value is replaced rather than aborting the write.
    std::string text = entries_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!Storage::WriteFileAtomic(path_, text, error)) {
        engine::Log::Error("Cannot write preferences: " + error);
    }
}

} // namespace VARN::Toolkit
