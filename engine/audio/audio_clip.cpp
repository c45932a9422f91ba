/*
 * Makes, measures, loads and writes 16-bit PCM clips. Samples sit in `samples` or, for a deferred
 * clip, are made by its maker on the first Pcm() call and kept. Peak and WriteWavClip go through
 * Pcm() and so trigger that work, while FrameCount does not. Loading leaves decoding and
 * resampling to SDL; writing builds the WAV header by hand.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace marbo {

// Drops earlier samples, so a clip can be deferred again. `channels` is not set here, yet Pcm()
// sizes its result by it: 100 frames in stereo make 200 samples.
void AudioClip::Defer(std::size_t frames, PcmMaker make) {
    samples.clear();
    m_made.clear();
    m_deferred = true;
    m_deferredFrames = frames;
    m_make = std::move(make);
}

const std::vector<std::int16_t>& AudioClip::Pcm() const {
    if (!m_deferred) return samples;
    if (m_make) {
        m_made = m_make();
        // Frees whatever the maker captured and makes IsDeferred() false, while m_deferred stays
        // true so that m_made goes on being returned.
        m_make = nullptr;
        // A maker that returned the wrong amount would let a player read past the end; pad or cut.
        m_made.resize(m_deferredFrames * std::size_t(std::max(channels, 1)), 0);
    }
    return m_made;
}

std::size_t AudioClip::FrameCount() const {
    if (m_deferred) return m_deferredFrames;
    // Division drops an incomplete last frame: 7 stereo samples count as 3 frames.
    return channels > 0 ? samples.size() / std::size_t(channels) : 0;
}

int AudioClip::Peak() const {
    int peak = 0;
    // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
    for (std::int16_t s : Pcm()) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

ClipResult LoadWavClip(const std::string& path, std::string_view name) {
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &wavFormat, &data, &length) == nullptr)
        return {nullptr, path + ": cannot read WAV (" + SDL_GetError() + ")"};

    const int channels = wavFormat.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, channels,
                                        kAudioSampleRate);
    // SDL returns a negative value on error, 0 when the data already has the wanted format and 1
    // when a conversion is needed.
    if (built < 0) {
        SDL_FreeWAV(data);
        return {nullptr, path + ": unsupported WAV format (" + SDL_GetError() + ")"};
    }
    // SDL converts in place and may need more room than the input on the way; len_mult is the
    // factor it asks for.
    std::vector<Uint8> buffer(std::size_t(length) * std::size_t(cvt.len_mult));
    if (!buffer.empty()) std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = int(length);
    if (built > 0 && SDL_ConvertAudio(&cvt) != 0)
        return {nullptr, path + ": cannot convert WAV (" + SDL_GetError() + ")"};
    const int outBytes = built > 0 ? cvt.len_cvt : int(length);

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->channels = channels;
    const std::size_t frameBytes = sizeof(std::int16_t) * std::size_t(channels);
    // Dividing before multiplying keeps whole frames only: 10 bytes of stereo are 2 frames of 4
    // bytes, so 4 samples.
    clip->samples.resize(std::size_t(outBytes) / frameBytes * std::size_t(channels));
    if (!clip->samples.empty())
        std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(std::int16_t));
    return {std::move(clip), {}};
}

namespace {

// WAV files are little-endian, so the low byte goes first whatever the host's order: 44100
// (0xAC44) is written as 44 AC 00 00.
void PutU32(std::FILE* f, std::uint32_t v) {
    const unsigned char b[4] = {Uint8(v), Uint8(v >> 8), Uint8(v >> 16), Uint8(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void PutU16(std::FILE* f, std::uint16_t v) {
    const unsigned char b[2] = {Uint8(v), Uint8(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

}  // namespace

std::string WriteWavClip(const AudioClip& clip, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return path + ": cannot open for writing";
    const std::vector<std::int16_t>& samples = clip.Pcm();
    const auto dataBytes = std::uint32_t(samples.size() * sizeof(std::int16_t));
    const auto blockAlign = std::uint16_t(clip.channels * 2);
    std::fwrite("RIFF", 1, 4, f);
    // Counts the bytes after this field: 36 more of header plus the samples, so 400 data bytes
    // give 436.
    PutU32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    PutU32(f, 16);
    PutU16(f, 1);
    PutU16(f, std::uint16_t(clip.channels));
    PutU32(f, kAudioSampleRate);
    PutU32(f, kAudioSampleRate * blockAlign);
    PutU16(f, blockAlign);
    PutU16(f, 16);
    std::fwrite("data", 1, 4, f);
    PutU32(f, dataBytes);
    for (std::int16_t s : samples) PutU16(f, std::uint16_t(s));
    // Must be read before fclose, which ends the use of `f`. fclose is checked too, as it flushes
    // buffered data and can fail itself.
    const bool failed = std::ferror(f) != 0;
    if (std::fclose(f) != 0 || failed) return path + ": write failed";
    return {};
}

}  // namespace marbo
