#pragma once
// Owner of a saved record: loads it from its file on first access and writes it back whole.
//
//   auto* c = go->AddComponent<horde::SavedDataController>();
//   c->dataPath = "savedData.json";            // relative to the persistent data folder
//   c->SavedData().playerRank = 12;            // first access loads (or creates) the record
//   c->SaveData();                             // false (error logged) when the write failed
//
// - No file: a fresh record (defaults, then FillInitialData) is used and written at once.
// - An unreadable file: the error is logged, the file is kept aside as
//   "<file>.corrupt-<UTC stamp>" (newest five kept), and a fresh record is used and written.
// - A file that reads as a JSON object but has fields that do not (wrong types, a dictionary
//   with unequal lists...): the errors are logged and the file is kept aside as above, but the
//   record keeps every field that read (the others take their defaults) and is written at once.
// - Before the first load, temporary files that a save interrupted by a crash left beside the
//   file are removed.
// - The same record object is shared until ResetData or SetSavedData replaces it; holders of
//   references into it must look them up again after that.
// - A failed write keeps the in-memory record; the next save tries again.
#include "engine/event/Event.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "game/save/PersitantDataUtils.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace VARN::Toolkit {

template <class T> class SavedDataController : public engine::Component {
public:
    // Raised at the start of every save, before the record is written.
    engine::Event<> onStoredPlayerDataUpdated;
    std::string dataPath = "savedData.json";
    bool needSave = false;

    // The in-memory record, loaded on first access.
    T& SavedData() {
        EnsureLoaded();
        return *data_;
    }
    // Replaces the in-memory record without writing it.
    void SetSavedData(T record) { data_ = std::make_unique<T>(std::move(record)); }
    bool IsLoaded() const { return data_ != nullptr; }

    // Writes the whole record now. False when the write failed (logged).
    bool SaveData() {
        try {
            onStoredPlayerDataUpdated.Invoke();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("A save listener failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("A save listener failed");
        }
        if (!data_) {
            if (std::optional<bool> written = EnsureLoaded()) {
                return *written; // loading a missing or broken file has just written a fresh record
            }
        }
        return horde::PersitantDataUtils::SaveData(dataPath, *data_);
    }
    // Asks for one write after this frame's updates.
    void NeedSave() { needSave = true; }
    // Replaces the record by a fresh one and writes it.
    void ResetData() {
        data_ = std::make_unique<T>(GetInitialData());
        horde::PersitantDataUtils::SaveData(dataPath, *data_);
    }
    // A fresh record, not stored.
    T GetInitialData() {
        T fresh{};
        FillInitialData(fresh);
        return fresh;
    }
    // Completes a fresh record; nothing by default.
    virtual void FillInitialData(T& /*record*/) {}

    void LateUpdate() override {
        if (needSave) {
            needSave = false;
            SaveData();
        }
    }

private:
    // Loads when nothing is loaded yet. When that load had to write a fresh record, answers
    // whether the write succeeded.
    std::optional<bool> EnsureLoaded() {
        if (data_) {
            return std::nullopt;
        }
        using horde::PersitantDataUtils::LoadStatus;
        horde::PersitantDataUtils::RemoveStaleTemporaries(dataPath);
        auto loaded = std::make_unique<T>();
        auto status = horde::PersitantDataUtils::LoadDataStatus(dataPath, *loaded);
        if (status == LoadStatus::Loaded) {
            data_ = std::move(loaded);
            return std::nullopt;
        }
        if (status == LoadStatus::Corrupt || status == LoadStatus::Salvaged) {
            horde::PersitantDataUtils::BackupCorruptData(dataPath);
        }
        data_ = status == LoadStatus::Salvaged ? std::move(loaded) : std::make_unique<T>(GetInitialData());
        return horde::PersitantDataUtils::SaveData(dataPath, *data_);
    }

    std::unique_ptr<T> data_;
};

} // namespace VARN::Toolkit
