#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace marbo {

/// Something that happened on the null backend, with the backend's clock at that moment.
struct AudioEvent {
    enum class Kind { Play, Stop, End, Volume, Pause, Resume };
    Kind kind = Kind::Play;
    std::string clip;  ///< the clip's name
    VoiceId voice = kNoVoice;
    float volume = 0.f;      ///< the voice's volume 0..1 (before the master gain)
    float masterGain = 1.f;  ///< master gain in force
    bool loop = false;
    double time = 0.0;        ///< unscaled seconds advanced so far
    std::uint64_t frame = 0;  ///< number of Advance calls so far
};

/// Plays nothing and records everything. Each voice keeps a play position that Advance moves on, so a
/// voice stops playing once its clip's length has elapsed in unscaled time (looping voices wrap).
class NullAudioBackend : public AudioBackend {
  public:
    std::string_view Name() const override { return "null"; }
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterGain(float gain) override { m_masterGain = gain; }
    void Advance(double unscaledSeconds) override;

    const std::vector<AudioEvent>& Events() const { return m_events; }
    void ClearEvents() { m_events.clear(); }
    /// How many times a clip of this name was started.
    int PlayCount(std::string_view clip) const;
    /// True while some voice plays a clip of this name.
    bool IsClipPlaying(std::string_view clip) const;
    /// Seconds into its clip, or a negative value when the voice is not playing.
    double Position(VoiceId voice) const;
    /// The voice's current volume, or a negative value when it is not playing.
    float Volume(VoiceId voice) const;
    float MasterGain() const { return m_masterGain; }
    double Time() const { return m_time; }
    std::uint64_t Frame() const { return m_frame; }

  private:
    struct Voice {
        VoiceId id = kNoVoice;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.f;
        bool loop = false;
        bool paused = false;
        double position = 0.0;
    };
    const Voice* Find(VoiceId voice) const;
    Voice* Find(VoiceId voice);
    void Record(AudioEvent::Kind kind, const Voice& voice);

    std::vector<Voice> m_voices;
    std::vector<AudioEvent> m_events;
    float m_masterGain = 1.f;
    double m_time = 0.0;
    std::uint64_t m_frame = 0;
};

}  // namespace marbo
