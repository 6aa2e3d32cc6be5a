#pragma once
// Key-value preferences kept in one JSON file.
//
//   engine::Preferences prefs(engine::Preferences::DefaultFile());   // loads it if present
//   prefs.SetInt("_VARN.Debug.ShowLogs", 1);
//   int show = prefs.GetInt("_VARN.Debug.ShowLogs", 0);
//   prefs.Save();                                                     // written atomically
//
// - Values are strings, ints or floats; a getter returns its default when the key is absent or
//   holds another type (a float is not read as an int, nor the other way round).
// - Changes stay in memory until Save(); nothing is written on destruction.
// - A file that is not valid JSON (or not an object) is logged as an error, moved aside to
//   "<name>.corrupt" so nothing is lost, and the store starts empty. Entries of other JSON kinds
//   are kept and written back as they were, but read as absent by the typed getters.
#include "engine/data/Record.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    explicit Preferences(std::filesystem::path file);

    // "preferences.json" in the persistent data folder.
    static std::filesystem::path DefaultFile();

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    // NaN and infinities cannot be stored in JSON: refused with a warning.
    void SetFloat(std::string_view key, float value);

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the whole store; false (logged) when the write failed, the file then unchanged.
    bool Save();
    bool dirty() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void Load();
    std::filesystem::path file_;
    data::OrderedJson values_ = data::OrderedJson::object();
    bool dirty_ = false;
};

} // namespace engine
