#include "engine/audio/SoundManifest.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

namespace engine::audio {

const SoundDef* SoundManifest::Find(std::string_view name) const {
    for (const SoundDef& s : sounds) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

const std::vector<SoundKindBounds>& SoundKinds() {
    // Short cues stay short so they never pile up; music loops are long enough not to tire.
    static const std::vector<SoundKindBounds> kinds{
        {"shot", 0.1f, 1.6f}, {"reload", 0.05f, 0.8f}, {"impact", 0.05f, 3.5f}, {"zombie", 0.2f, 3.0f},
        {"ui", 0.02f, 0.6f},  {"stinger", 0.5f, 4.0f}, {"theme", 2.0f, 10.0f},  {"music", 8.0f, 60.0f},
    };
    return kinds;
}

const SoundKindBounds* FindSoundKind(std::string_view kind) {
    for (const SoundKindBounds& k : SoundKinds()) {
        if (k.kind == kind) {
            return &k;
        }
    }
    return nullptr;
}

std::string SoundManifestPath(const std::string& contentDir) {
    return contentDir + "/audio/sounds.json";
}

std::optional<SoundManifest> LoadSoundManifest(const std::string& contentDir, data::LoadErrors& errors) {
    const std::string file = SoundManifestPath(contentDir);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return std::nullopt;
    }
    const std::optional<data::Json> json = data::ReadJsonFile(file, errors);
    if (!json) {
        return SoundManifest{};
    }
    SoundManifest loaded = data::Load<SoundManifest>(*json, file, errors);
    SoundManifest kept;
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < loaded.sounds.size(); ++i) {
        SoundDef& s = loaded.sounds[i];
        const std::string path = "/sounds/" + std::to_string(i);
        auto error = [&](const std::string& field, const std::string& message) {
            errors.push_back({file, path + field, message});
        };
        bool ok = true;
        if (s.name.empty()) {
            error("/name", "a sound needs a name");
            ok = false;
        } else if (!names.insert(s.name).second) {
            error("/name", "the sound \"" + s.name + "\" is listed twice");
            ok = false;
        }
        if (s.file.empty()) {
            error("/file", "a sound needs a file");
            ok = false;
        }
        if (!(s.length > 0.0f) || !std::isfinite(s.length)) {
            error("/length", "a sound needs a positive length in seconds");
            ok = false;
        }
        if (FindSoundKind(s.kind) == nullptr) {
            std::string known;
            for (const SoundKindBounds& k : SoundKinds()) {
                known += (known.empty() ? "" : ", ") + std::string(k.kind);
            }
            error("/kind", "unknown kind \"" + s.kind + "\" (" + known + ")");
            ok = false;
        }
        if (ok) {
            kept.sounds.push_back(std::move(s));
        }
    }
    return kept;
}

void DeclareSounds(const SoundManifest& manifest, const std::string& contentDir, AudioClipLibrary& library) {
    for (const SoundDef& s : manifest.sounds) {
        library.Add({s.name, s.length, contentDir + "/audio/" + s.file, s.stream});
    }
}

} // namespace engine::audio
