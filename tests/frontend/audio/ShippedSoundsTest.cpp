// The sounds the content ships (scripts/sounds writes them): each one decodes, stays under full
// scale, carries no DC offset, lasts what its kind allows and what the manifest says, and the
// device backend takes every one of them.
#include "engine/audio/SoundManifest.h"
#include "frontend/audio/OggDecoder.h"
#include "frontend/audio/OpenAlBackend.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace engine::audio;
using horde::frontend::audio::DecodeOggFile;
using horde::frontend::audio::OpenAlBackend;

SoundManifest Shipped() {
    engine::data::LoadErrors errors;
    std::optional<SoundManifest> m = LoadSoundManifest(HORDE_CONTENT_DIR, errors);
    EXPECT_TRUE(errors.empty()) << errors.front().file << errors.front().path << ": "
                                << errors.front().message;
    EXPECT_TRUE(m.has_value()) << "the content ships no audio/sounds.json";
    return m.value_or(SoundManifest{});
}

TEST(ShippedSounds, EachIsCleanUnderFullScaleAndWithinItsLength) {
    const SoundManifest m = Shipped();
    ASSERT_FALSE(m.sounds.empty());
    for (const SoundDef& s : m.sounds) {
        SCOPED_TRACE(s.name);
        std::string error;
        auto pcm = DecodeOggFile(std::string(HORDE_CONTENT_DIR) + "/audio/" + s.file, error);
        ASSERT_TRUE(pcm.has_value()) << error;
        int peak = 0;
        double sum = 0.0;
        for (int16_t v : pcm->samples) {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            sum += v;
        }
        // The decoder clamps at full scale, so a peak at 32767 means the sound clipped.
        EXPECT_LT(peak, 32000) << "peak at or over 0 dBFS";
        EXPECT_GT(peak, 8000) << "far too quiet to be normalised";
        EXPECT_LT(std::abs(sum / static_cast<double>(pcm->samples.size()) / 32768.0), 0.01)
            << "DC offset over -40 dBFS";
        const SoundKindBounds* kind = FindSoundKind(s.kind);
        ASSERT_NE(kind, nullptr);
        EXPECT_GE(pcm->seconds(), kind->minSeconds);
        EXPECT_LE(pcm->seconds(), kind->maxSeconds);
        EXPECT_NEAR(pcm->seconds(), s.length, 0.02f) << "the manifest's length is stale";
        EXPECT_EQ(s.stream, s.kind == "music") << "music loops stream, nothing else does";
    }
}

TEST(ShippedSounds, TheDeviceBackendDecodesEveryOne) {
    auto mix = OpenAlBackend::OpenLoopback(48000);
    if (!mix) {
        GTEST_SKIP() << "this OpenAL has no loopback device";
    }
    AudioClipLibrary library;
    DeclareSounds(Shipped(), HORDE_CONTENT_DIR, library);
    mix->Preload(library.clips());
    EXPECT_EQ(mix->readyClips(), library.clips().size());
}

} // namespace
