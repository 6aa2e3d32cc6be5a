#pragma once
// Files of the persistent data folder: where the save file lives and how records go to and from
// it.
//
//   PersitantDataUtils::SetPersistentDataPath(folder);         // once at start-up (tests: a temp dir)
//   SavedData d;
//   if (!PersitantDataUtils::LoadData("save.json", d)) { ... } // false: missing or unreadable
//   PersitantDataUtils::SaveData("save.json", d);              // false (error logged) on failure
//
// - Loading logs "Loading <full path>". A missing file answers Missing quietly. A file that is
//   over kMaxSaveFileBytes, not JSON or not a JSON object answers Corrupt with the error logged,
//   and the record passed in is left as it was. A JSON object with fields of wrong types or a
//   broken dictionary answers Salvaged with every error logged: the record holds every field
//   that read, the others their defaults, and a dictionary its complete pairs.
// - Saving writes compact JSON through a temporary file and a rename, so the old file stays
//   whole until the new one is complete.
#include "engine/data/Record.h"
#include "game/toolkit/storage/SerializableDictionary.h"

#include <cstddef>
#include <optional>
#include <string>

namespace horde::PersitantDataUtils {

inline constexpr size_t kMaxSaveFileBytes = 16u * 1024u * 1024u;
// How many unreadable save files are kept beside the save file.
inline constexpr int kCorruptBackupsKept = 5;

// Sets the persistent data folder (the engine's, shared with the preferences), creating it when
// needed. Default: the engine's per-user data folder.
void SetPersistentDataPath(const std::string& folder);
const std::string& GetPersistentDataPath();
// Persistent data folder + "/" + subPath.
std::string GetFullPersitantPath(const std::string& subPath);

enum class LoadStatus { Loaded, Missing, Salvaged, Corrupt };

// Reads and parses the file as JSON (logs "Loading <path>"). Corrupt fills `error`.
LoadStatus ReadJson(const std::string& subPath, engine::data::Json& out, std::string& error);

// Builds a record from JSON text: defaults, then the keys present. Nothing (and `error` filled)
// when the text is not JSON or any field is of the wrong type or range.
template <class T> std::optional<T> ParseRecord(const engine::data::Json& json, std::string& error) {
    engine::data::LoadErrors errors;
    T record = engine::data::Load<T>(json, "", errors, engine::data::Strictness::Lenient);
    if (!errors.empty()) {
        error.clear();
        for (const auto& e : errors) {
            error +=
                (error.empty() ? "" : "; ") + (e.path.empty() ? std::string("/") : e.path) + ": " + e.message;
        }
        return std::nullopt;
    }
    return record;
}
template <class T> std::optional<T> ParseRecordText(std::string_view text, std::string& error) {
    engine::data::LoadErrors errors;
    auto json = engine::data::ParseJson(text, "", errors);
    if (!json) {
        error = errors.empty() ? "invalid JSON" : errors.front().message;
        return std::nullopt;
    }
    return ParseRecord<T>(*json, error);
}

// Compact JSON of the record, fields in declaration order.
template <class T> std::string SerializeRecord(const T& record) {
    return engine::data::Save(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void LogLoadError(const std::string& subPath, const std::string& error);

// Builds a record from a JSON object keeping what reads: defaults, then every field present that
// reads; each problem is appended to `errors` (JSON path and message).
template <class T> T SalvageRecord(const engine::data::Json& json, engine::data::LoadErrors& errors) {
    return engine::data::Load<T>(json, "", errors, engine::data::Strictness::Lenient);
}

// Loads the record; `out` is replaced when it answers Loaded or Salvaged.
template <class T> LoadStatus LoadDataStatus(const std::string& subPath, T& out) {
    engine::data::Json json;
    std::string error;
    LoadStatus status = ReadJson(subPath, json, error);
    if (status != LoadStatus::Loaded) {
        if (status == LoadStatus::Corrupt) {
            LogLoadError(subPath, error);
        }
        return status;
    }
    if (!json.is_object()) {
        LogLoadError(subPath, "expected a JSON object");
        return LoadStatus::Corrupt;
    }
    engine::data::LoadErrors errors;
    T record = SalvageRecord<T>(json, errors);
    if (!errors.empty()) {
        for (const auto& e : errors) {
            error +=
                (error.empty() ? "" : "; ") + (e.path.empty() ? std::string("/") : e.path) + ": " + e.message;
        }
        LogLoadError(subPath, error + " (every other field is kept)");
        status = LoadStatus::Salvaged;
    }
    out = std::move(record);
    return status;
}
template <class T> bool LoadData(const std::string& subPath, T& out) {
    return LoadDataStatus(subPath, out) == LoadStatus::Loaded;
}

// Writes `text` as the file, atomically. False with the error logged on failure.
bool WriteText(const std::string& subPath, const std::string& text);
template <class T> bool SaveData(const std::string& subPath, const T& record) {
    return WriteText(subPath, SerializeRecord(record));
}

// Deletes the file if it exists; nothing otherwise.
void RemoveData(const std::string& subPath);

// Removes the temporary files that an interrupted save of this file left beside it (see
// engine::RemoveStaleTemporaries). Answers how many went.
int RemoveStaleTemporaries(const std::string& subPath);

// Moves an unreadable file aside as "<full path>.corrupt-<UTC yyyymmddThhmmss>" (with "-N"
// added when that name is taken), keeps the newest kCorruptBackupsKept such files and logs
// where it went. Answers the new path, or empty when nothing could be moved.
std::string BackupCorruptData(const std::string& subPath);

} // namespace horde::PersitantDataUtils
