#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace marbo {

/// Sample rate of every clip the engine plays, in frames per second.
inline constexpr int kAudioSampleRate = 44100;

/// A sound held in memory: signed 16-bit PCM at kAudioSampleRate, mono or stereo (interleaved L, R).
struct AudioClip {
    std::string name;
    int channels = 1;
    std::vector<std::int16_t> samples;

    /// Number of sample frames (one sample per channel each).
    std::size_t FrameCount() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    /// Length in seconds.
    double Length() const { return double(FrameCount()) / kAudioSampleRate; }
    /// Largest absolute sample value (0..32768).
    int Peak() const;
};

/// Outcome of loading a clip: the clip, or an error text naming the file and what is wrong.
struct ClipResult {
    std::shared_ptr<const AudioClip> clip;
    std::string error;
    bool ok() const { return clip != nullptr; }
};

/// Loads a WAV file (any format SDL reads) and converts it to 16-bit PCM at kAudioSampleRate, keeping mono or
/// stereo (more channels are mixed down to stereo). `name` becomes the clip's name.
ClipResult LoadWavClip(const std::string& path, std::string_view name);

/// Writes a clip as a 16-bit PCM WAV file (for listening to recipes); returns an error text, empty on
/// success.
std::string WriteWavClip(const AudioClip& clip, const std::string& path);

}  // namespace marbo
