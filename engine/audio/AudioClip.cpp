/*
 * Stores clips as shared immutable objects, looked up by a linear search on their name. Add keeps
 * names unique, and the lookups differ only in how they treat a miss: warn, declare a placeholder,
 * or just answer no.
 */
#include "engine/audio/AudioClip.h"

#include "engine/log/Log.h"
#include "engine/log/WarnOnce.h"

#include <cmath>

namespace engine::audio {

AudioClipPtr AudioClipLibrary::Add(AudioClip clip) {
    // The negated comparison refuses a NaN length along with zero and negative ones.
    if (clip.name.empty() || !(clip.length > 0.0f) || !std::isfinite(clip.length)) {
        Log::Warning("Audio: clip \"" + clip.name + "\" refused (needs a name and a positive length)");
        return nullptr;
    }
    auto ptr = std::make_shared<const AudioClip>(std::move(clip));
    for (auto& c : clips_) {
        if (c->name == ptr->name) {
            // Only the library's slot changes; anyone holding the old pointer keeps the old clip
            // alive.
            c = ptr;
            return ptr;
        }
    }
    clips_.push_back(ptr);
    return ptr;
}

AudioClipPtr AudioClipLibrary::Find(std::string_view name) const {
    for (const auto& c : clips_) {
        if (c->name == name) {
            return c;
        }
    }
    WarnOnce("Audio", "unknown clip \"" + std::string(name) + "\"");
    return nullptr;
}

AudioClipPtr AudioClipLibrary::FindOrDeclare(std::string_view name, float length) {
    // Searches directly instead of through Find, which would warn about a name that is about to be
    // declared. A later Add under that name replaces the placeholder.
    for (const auto& c : clips_) {
        if (c->name == name) {
            return c;
        }
    }
    if (name.empty()) {
        return nullptr;
    }
    return Add({std::string(name), length, {}});
}

bool AudioClipLibrary::Has(std::string_view name) const {
    for (const auto& c : clips_) {
        if (c->name == name) {
            return true;
        }
    }
    return false;
}

} // namespace engine::audio
