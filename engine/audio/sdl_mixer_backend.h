#pragma once
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace marbo {

/// Plays through SDL2_mixer on the sound device: 44100 Hz, 16-bit stereo. Only one can be open at a time.
/// The master gain is applied to the final mix in floating point, so low levels in decibels stay exact.
class SdlMixerBackend : public AudioBackend {
  public:
    struct OpenResult {
        std::unique_ptr<SdlMixerBackend> backend;
        std::string error;
    };

    /// Opens the sound device. When that fails (no sound card), SDL's audio is brought up again on the
    /// "dummy" driver, which consumes sound without playing it; the error is set only when both fail.
    static OpenResult Open();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    /// SDL's audio driver in use, such as "pulseaudio", "alsa", "dummy" or "disk".
    const std::string& DriverName() const { return m_driver; }

    std::string_view Name() const override { return "sdl"; }
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterGain(float gain) override { m_masterGain.store(gain); }
    void Advance(double unscaledSeconds) override;

  private:
    struct FreeSamples {
        void operator()(std::int16_t* p) const { std::free(p); }
    };
    /// A clip in the device's format. Stereo clips are played from their own samples; mono ones are widened.
    struct Chunk {
        std::shared_ptr<const AudioClip> clip;
        std::vector<std::int16_t> stereo;
        std::unique_ptr<std::int16_t, FreeSamples> silence;
        Mix_Chunk* chunk = nullptr;
    };

    SdlMixerBackend() = default;
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(VoiceId voice) const;
    void ReleaseUnusedChunks();
    static void ApplyMasterGain(void* self, unsigned char* stream, int length);

    std::string m_driver;
    std::vector<VoiceId> m_channelVoice;
    std::unordered_map<const AudioClip*, Chunk> m_chunks;
    std::atomic<float> m_masterGain{1.f};
};

}  // namespace marbo
