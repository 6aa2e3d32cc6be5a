// Sounds: every name the code plays, every ambiance's music and every sound a content file
// names resolves in audio/sounds.json, and every listed file is there.
#include "game/core/ContentLoader.h"
#include "game/core/conformance/ConformanceChecks.h"
#include "game/toolkit/audio/GameSounds.h"

#include <filesystem>
#include <system_error>

namespace horde::conformance {

namespace {

namespace fs = std::filesystem;
using engine::data::Json;

// The fields of content that hold sound names (a name or a list of names).
bool IsSoundField(std::string_view key) {
    return key == "audioClipFire" || key == "sfxZombieAttacks" || key == "sfxZombieMoans" ||
           key == "casingSounds";
}

void Walk(const Json& j, const std::string& path, const engine::audio::SoundManifest& sounds,
          const std::string& file, LoadErrors& errors) {
    auto need = [&](const Json& name, const std::string& at) {
        if (name.is_string() && sounds.Find(name.get<std::string>()) == nullptr) {
            errors.push_back(
                {file, at, "unknown sound \"" + name.get<std::string>() + "\" (not in audio/sounds.json)"});
        }
    };
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string at = path + "/" + it.key();
            if (IsSoundField(it.key())) {
                if (it->is_array()) {
                    for (size_t i = 0; i < it->size(); ++i) {
                        need((*it)[i], at + "/" + std::to_string(i));
                    }
                } else {
                    need(*it, at);
                }
            } else {
                Walk(*it, at, sounds, file, errors);
            }
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            Walk(j[i], path + "/" + std::to_string(i), sounds, file, errors);
        }
    }
}

} // namespace

void CheckSounds(const CheckedContent& content, LoadErrors& errors) {
    if (!content.game.sounds) {
        return;
    }
    const engine::audio::SoundManifest& sounds = *content.game.sounds;
    const std::string manifest = engine::audio::SoundManifestPath(content.dir);
    for (std::string_view name : sounds::CodeSounds()) {
        if (sounds.Find(name) == nullptr) {
            errors.push_back(
                {manifest, "/sounds", "the game plays \"" + std::string(name) + "\", which is not listed"});
        }
    }
    for (size_t i = 0; i < content.game.ambiances.ambiances.size(); ++i) {
        const std::string music = sounds::AmbianceMusic(content.game.ambiances.ambiances[i].name);
        if (sounds.Find(music) == nullptr) {
            errors.push_back({content.File("ambiances.json"), "/ambiances/" + std::to_string(i) + "/name",
                              "the ambiance's music \"" + music + "\" is not in audio/sounds.json"});
        }
    }
    std::error_code ec;
    for (size_t i = 0; i < sounds.sounds.size(); ++i) {
        const std::string file = content.File("audio/" + sounds.sounds[i].file);
        if (!fs::is_regular_file(file, ec)) {
            errors.push_back({manifest, "/sounds/" + std::to_string(i) + "/file", "file not found: " + file});
        }
    }
    for (fs::recursive_directory_iterator it(content.dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".json" || p.parent_path().filename() == "audio" ||
            p.parent_path().filename() == "locales") {
            continue;
        }
        LoadErrors ignored; // the file's own loader reports what is wrong with it
        if (auto j = engine::data::ReadJsonFile(p.string(), ignored)) {
            Walk(*j, "", sounds, p.string(), errors);
        }
    }
}

} // namespace horde::conformance
