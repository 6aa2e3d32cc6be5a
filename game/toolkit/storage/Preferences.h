#pragma once
// Key-value preferences of the player (cohort, debug switches), kept outside the save file.
//
//   VARN::Toolkit::JsonFilePreferences prefs(folder + "/prefs.json");
//   prefs.SetString("Varn_QuilletAdapter_Current_Cohort", "A");   // written to disk at once
//   prefs.GetString("missing", "fallback");                         // -> "fallback"
//
// IPreferences is what callers depend on; JsonFilePreferences is the engine's preferences store
// (one JSON object file) saved atomically after each change. A missing file starts empty; an
// unreadable one logs an error, is kept beside the path as "<path>.corrupt" and starts empty.
// Reading a key of another type answers the default; ints are stored in the int range.
#include "engine/storage/Preferences.h"

#include <cstdint>
#include <map>
#include <string>

namespace VARN::Toolkit {

class IPreferences {
public:
    virtual ~IPreferences() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = {}) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual int64_t GetInt(const std::string& key, int64_t fallback = 0) const = 0;
    virtual void SetInt(const std::string& key, int64_t value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
};

class JsonFilePreferences final : public IPreferences {
public:
    // Reads `path` now; nothing is written until the first change.
    explicit JsonFilePreferences(std::string path);

    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const override;
    void SetString(const std::string& key, const std::string& value) override;
    int64_t GetInt(const std::string& key, int64_t fallback = 0) const override;
    void SetInt(const std::string& key, int64_t value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    engine::Preferences store_;
};

} // namespace VARN::Toolkit
