#pragma once
// The sounds a content folder ships: "<content>/audio/sounds.json" lists every clip with its
// file (relative to the audio folder), its length, its kind and whether it streams. Loading it
// declares the clips in a library, so the game plays them by name and a device backend finds
// their files.
//
//   engine::data::LoadErrors errors;
//   std::optional<SoundManifest> m = LoadSoundManifest("content", errors);   // nullopt: no file
//   if (m) DeclareSounds(*m, "content", audio.clips());
//
// {"sounds": [{"name": "pistol_fire", "file": "sfx/pistol_fire.ogg", "length": 0.42,
//              "kind": "shot"}, {"name": "music_city", "file": "music/city.ogg",
//              "length": 24.0, "kind": "music", "stream": true}]}
//
// Kinds group the sounds for their checks (how long each may be): "shot", "reload", "impact",
// "zombie", "ui", "stinger", "theme", "music". Duplicate or empty names, unknown kinds, empty
// files and non-positive lengths are errors with their JSON path.
#include "engine/audio/AudioClip.h"
#include "engine/data/Record.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

struct SoundDef {
    std::string name;
    std::string file; // relative to "<content>/audio"
    float length = 0.0f;
    std::string kind;
    bool stream = false;
};
template <class V> void visit(SoundDef& r, V& v) {
    v("name", r.name);
    v("file", r.file);
    v("length", r.length);
    v("kind", r.kind);
    v("stream", r.stream);
}

struct SoundManifest {
    std::vector<SoundDef> sounds;
    // The sound of that name, or null.
    const SoundDef* Find(std::string_view name) const;
};
template <class V> void visit(SoundManifest& r, V& v) {
    v("sounds", r.sounds);
}

// Seconds a sound of each kind may last, both ends included.
struct SoundKindBounds {
    std::string_view kind;
    float minSeconds;
    float maxSeconds;
};
const std::vector<SoundKindBounds>& SoundKinds();
// The bounds of `kind`, or null for an unknown kind.
const SoundKindBounds* FindSoundKind(std::string_view kind);

// The manifest's path under a content folder.
std::string SoundManifestPath(const std::string& contentDir);
// Nullopt without a manifest (a content folder may ship no sound); with one, every problem is
// appended to `errors` and the valid entries are kept.
std::optional<SoundManifest> LoadSoundManifest(const std::string& contentDir, data::LoadErrors& errors);
// Declares every sound as a clip of `library` (file resolved under the content folder).
void DeclareSounds(const SoundManifest& manifest, const std::string& contentDir, AudioClipLibrary& library);

} // namespace engine::audio
