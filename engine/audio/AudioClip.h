#pragma once
// Audio clips are assets known by name with a length; the backend owns the samples. The
// library maps names to clips; a headless run registers clips with a length only.
//
//   auto& lib = engine::audio::AudioSystem::Of(scene).clips();
//   lib.Add({"Shot_AK", 0.4f});
//   AudioClipPtr c = lib.Find("Shot_AK");   // null, with a warning once, when unknown
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

struct AudioClip {
    std::string name;
    float length = 1.0f; // seconds
    std::string file;    // path for the backend to decode; empty headless
    bool stream = false; // long music: decoded block by block while it plays, not at load
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClipLibrary {
public:
    // Adds or replaces the clip of that name; returns it. Empty names and non-positive
    // lengths are refused with a warning (null).
    AudioClipPtr Add(AudioClip clip);
    // Null, with a warning once per name, when unknown.
    AudioClipPtr Find(std::string_view name) const;
    // The clip of that name; when no asset declared it, declares a silent placeholder of
    // `length` seconds so content that names a clip still runs its timing (the content checks
    // fail the load of shipped content naming a sound it does not list). Null only for an
    // empty name.
    AudioClipPtr FindOrDeclare(std::string_view name, float length = 1.0f);
    bool Has(std::string_view name) const;
    const std::vector<AudioClipPtr>& clips() const { return clips_; }

private:
    std::vector<AudioClipPtr> clips_;
};

} // namespace engine::audio
