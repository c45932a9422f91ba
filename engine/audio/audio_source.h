#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_field_codec.h"
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo {

/// Plays a clip from a scene object on the active audio backend. Scene fields: "clip" (a clip name), "volume"
/// (0..1), "loop", "playOnAwake". A source with playOnAwake starts its clip each time it becomes enabled
/// and active; disabling or destroying the source stops its sound.
class AudioSource : public Component {
    MARBO_COMPONENT(AudioSource)
  public:
    AudioSource() = default;
    /// Copies the settings; the copy is silent until played.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;
    static void Describe(TypeBuilder<AudioSource>& b);

    /// Start the clip when the source becomes enabled and active.
    bool playOnAwake = true;

    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
    /// Sets the clip Play starts; a sound already playing goes on with the old clip.
    void SetClip(std::shared_ptr<const AudioClip> clip) { m_clip = std::move(clip); }
    float volume() const { return m_volume; }
    /// Volume 0..1 (clamped), applied at once to a playing sound.
    void SetVolume(float volume);
    bool loop() const { return m_loop; }
    /// Takes effect at the next Play.
    void SetLoop(bool loop) { m_loop = loop; }

    /// Starts the clip from its beginning (a paused sound resumes instead). Does nothing with a warning when
    /// the source is disabled or inactive, or has no clip.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `clip` once at volume × `volumeScale` alongside whatever the source plays; Stop ends it too.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.f);
    /// True from Play until the clip ends or is stopped; false while paused.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1.f;
    bool m_loop = false;
    bool m_paused = false;
    VoiceId m_voice = kNoVoice;
    std::vector<VoiceId> m_oneShots;
};

}  // namespace marbo
