#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace marbo {

/// Identifies one playing sound. Ids are never reused in a process, so an id kept after its sound ended (or
/// after its channel went to another sound) simply reads as not playing.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

/// Where sounds are played: the sound device (SdlMixerBackend) or nowhere (NullAudioBackend, for headless
/// runs). Volumes are linear 0..1; the master gain multiplies everything the backend plays.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    /// Short name for logs: "sdl" or "null".
    virtual std::string_view Name() const = 0;
    /// Starts `clip` from its beginning; returns kNoVoice when it cannot be played. The backend keeps the
    /// clip alive while it plays.
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    /// True from Play until the sound ends or is stopped; a paused sound still counts as playing.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Linear gain applied on top of every voice (the mixer's master level); 0 is silence.
    virtual void SetMasterGain(float gain) = 0;
    /// Called once a frame with the frame's unscaled duration in seconds: sound is not slowed or stopped by
    /// the game's time scale, so music and clicks go on while the game is paused.
    virtual void Advance(double unscaledSeconds) = 0;

  protected:
    /// A fresh id, unique in the process across all backends.
    static VoiceId NextVoiceId();
};

}  // namespace marbo
