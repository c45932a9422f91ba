#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace marbo {

/// Sample rate of every clip the engine plays, in frames per second.
inline constexpr int kAudioSampleRate = 44100;

/// Makes the samples of a deferred clip: `frames` frames of the clip's channel count, interleaved.
using PcmMaker = std::function<std::vector<std::int16_t>()>;

/// A sound held in memory: signed 16-bit PCM at kAudioSampleRate, mono or stereo (interleaved L, R).
/// A clip may be deferred: its length is known at once and its samples are made the first time Pcm() is
/// asked for, so loading a scene never pays for sounds nobody plays (and a silent backend never does).
struct AudioClip {
    std::string name;
    int channels = 1;
    /// The samples of a clip made in code or read from a file; unused by a deferred clip (see Pcm()).
    std::vector<std::int16_t> samples;

    /// Turns this into a deferred clip of `frames` frames whose samples `make` returns on first use.
    void Defer(std::size_t frames, PcmMaker make);
    /// True while a deferred clip has not made its samples yet.
    bool IsDeferred() const { return m_make != nullptr; }
    /// The samples, made now if the clip is deferred and this is the first call. Main thread only.
    const std::vector<std::int16_t>& Pcm() const;

    /// Number of sample frames (one sample per channel each); never makes the samples.
    std::size_t FrameCount() const;
    /// Length in seconds.
    double Length() const { return double(FrameCount()) / kAudioSampleRate; }
    /// Largest absolute sample value (0..32768).
    int Peak() const;

  private:
    bool m_deferred = false;
    std::size_t m_deferredFrames = 0;
    mutable PcmMaker m_make;
    mutable std::vector<std::int16_t> m_made;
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
