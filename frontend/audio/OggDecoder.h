#pragma once
// Ogg Vorbis files as 16-bit PCM: whole at once (short clips, at load), or block by block
// (music, a little each frame, so a long track never stalls a frame and needs no thread).
//
//   std::string error;
//   std::optional<Pcm> pcm = DecodeOggFile("content/audio/sfx/shot.ogg", error);
//   OggStream music;  music.Open(std::move(fileBytes), error);
//   size_t frames = music.Read(block);   // interleaved; 0 at the end; Rewind() to loop
//
// Unreadable, empty or corrupt files answer nullopt / false with the reason in `error`.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct stb_vorbis;

namespace horde::frontend::audio {

struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples; // interleaved
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float seconds() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0.0f; }
};

// The whole file's bytes; nullopt (with `error`) when it cannot be read.
std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path, std::string& error);
std::optional<Pcm> DecodeOgg(std::span<const unsigned char> bytes, std::string& error);
std::optional<Pcm> DecodeOggFile(const std::string& path, std::string& error);

class OggStream {
public:
    OggStream() = default;
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // Takes the file's bytes; false (with `error`) when they are not Ogg Vorbis.
    bool Open(std::vector<unsigned char> bytes, std::string& error);
    bool open() const { return vorbis_ != nullptr; }
    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }
    // Fills `out` with up to out.size() / channels frames; returns the frames written (0 at the end).
    size_t Read(std::span<int16_t> out);
    // Back to the first sample.
    void Rewind();

private:
    std::vector<unsigned char> bytes_;
    stb_vorbis* vorbis_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
};

} // namespace horde::frontend::audio
