#include "frontend/audio/OggDecoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <fstream>
#include <iterator>
#include <stb/stb_vorbis.h>

namespace horde::frontend::audio {

namespace {
std::string VorbisError(int code) {
    return "not a readable Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
}
} // namespace

std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    return bytes;
}

std::optional<Pcm> DecodeOgg(std::span<const unsigned char> bytes, std::string& error) {
    OggStream stream;
    if (!stream.Open(std::vector<unsigned char>(bytes.begin(), bytes.end()), error)) {
        return std::nullopt;
    }
    Pcm pcm;
    pcm.sampleRate = stream.sampleRate();
    pcm.channels = stream.channels();
    std::vector<int16_t> block(4096 * static_cast<size_t>(pcm.channels));
    while (const size_t frames = stream.Read(block)) {
        pcm.samples.insert(pcm.samples.end(), block.begin(),
                           block.begin() +
                               static_cast<std::ptrdiff_t>(frames * static_cast<size_t>(pcm.channels)));
    }
    if (pcm.samples.empty()) {
        error = "the stream holds no samples";
        return std::nullopt;
    }
    return pcm;
}

std::optional<Pcm> DecodeOggFile(const std::string& path, std::string& error) {
    std::optional<std::vector<unsigned char>> bytes = ReadFileBytes(path, error);
    if (!bytes) {
        return std::nullopt;
    }
    std::optional<Pcm> pcm = DecodeOgg(*bytes, error);
    if (!pcm) {
        error = path + ": " + error;
    }
    return pcm;
}

OggStream::~OggStream() {
    if (vorbis_ != nullptr) {
        stb_vorbis_close(vorbis_);
    }
}

bool OggStream::Open(std::vector<unsigned char> bytes, std::string& error) {
    if (vorbis_ != nullptr) {
        stb_vorbis_close(vorbis_);
        vorbis_ = nullptr;
    }
    bytes_ = std::move(bytes);
    if (bytes_.empty()) {
        error = "empty file";
        return false;
    }
    int code = 0;
    vorbis_ = stb_vorbis_open_memory(bytes_.data(), static_cast<int>(bytes_.size()), &code, nullptr);
    if (vorbis_ == nullptr) {
        error = VorbisError(code);
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis_);
    rate_ = static_cast<int>(info.sample_rate);
    channels_ = info.channels;
    if (rate_ <= 0 || channels_ < 1 || channels_ > 2) {
        error = "unsupported stream (" + std::to_string(channels_) + " channels at " + std::to_string(rate_) +
                " Hz; mono or stereo expected)";
        stb_vorbis_close(vorbis_);
        vorbis_ = nullptr;
        return false;
    }
    return true;
}

size_t OggStream::Read(std::span<int16_t> out) {
    if (vorbis_ == nullptr || out.size() < static_cast<size_t>(channels_)) {
        return 0;
    }
    const int frames = stb_vorbis_get_samples_short_interleaved(vorbis_, channels_, out.data(),
                                                                static_cast<int>(out.size()));
    return frames > 0 ? static_cast<size_t>(frames) : 0;
}

void OggStream::Rewind() {
    if (vorbis_ != nullptr) {
        stb_vorbis_seek_start(vorbis_);
    }
}

} // namespace horde::frontend::audio
