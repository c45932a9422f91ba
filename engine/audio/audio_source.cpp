/*
 * Plays an object's clip through the active backend, tracking one main voice and a list of
 * one-shot voices by id. Play resumes a paused main voice or stops everything and starts over.
 * Disabling, destroying and destructing all end in Stop. The source is not told when a sound ends;
 * it asks the backend about the id.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace marbo {

MARBO_DEFINE_TYPE(AudioSource)

void AudioSource::Describe(TypeBuilder<AudioSource>& b) {
    b.Field("clip", &AudioSource::m_clip)
        .Field("volume", &AudioSource::m_volume)
        .Field("loop", &AudioSource::m_loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

// The voice ids and the paused flag are left out on purpose: with shared ids, destroying the copy
// would stop the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      playOnAwake(other.playOnAwake),
      m_clip(other.m_clip),
      m_volume(other.m_volume),
      m_loop(other.m_loop) {}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.f, 1.f);
    // Reaches the main voice only; one-shots keep the volume they started with.
    if (m_voice != kNoVoice) Audio::Backend().SetVolume(m_voice, m_volume);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    // The backend is asked as well because a paused voice can be gone, for example after another
    // backend was installed; then the clip starts afresh.
    if (m_paused && Audio::Backend().IsPlaying(m_voice)) {
        UnPause();
        return;
    }
    // Also ends running one-shots and clears the paused flag, even if there turns out to be no
    // clip to play.
    Stop();
    if (!m_clip) {
        Log::Warning("AudioSource on \"" + name() + "\" has no clip to play");
        return;
    }
    // Clamped again because the "volume" field is bound straight to m_volume, past SetVolume.
    m_voice = Audio::Backend().Play(m_clip, std::clamp(m_volume, 0.f, 1.f), m_loop);
}

void AudioSource::Stop() {
    // A source with nothing playing leaves the backend alone: template sources are freed at exit, possibly
    // after the audio state itself.
    if (m_voice != kNoVoice || !m_oneShots.empty()) {
        AudioBackend& backend = Audio::Backend();
        if (m_voice != kNoVoice) backend.Stop(m_voice);
        for (VoiceId v : m_oneShots) backend.Stop(v);
    }
    m_oneShots.clear();
    m_voice = kNoVoice;
    m_paused = false;
}

void AudioSource::Pause() {
    // Pauses the main voice only; one-shots play on.
    if (m_paused || !Audio::Backend().IsPlaying(m_voice)) return;
    Audio::Backend().Pause(m_voice);
    m_paused = true;
}

void AudioSource::UnPause() {
    if (!m_paused) return;
    Audio::Backend().Resume(m_voice);
    m_paused = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    if (!clip) return;
    AudioBackend& backend = Audio::Backend();
    // Forgets ended one-shots, so the list does not grow with each call.
    std::erase_if(m_oneShots, [&backend](VoiceId v) { return !backend.IsPlaying(v); });
    // The product is clamped: volume 0.5 with a scale of 3 plays at 1.
    if (VoiceId v = backend.Play(clip, std::clamp(m_volume * volumeScale, 0.f, 1.f), false); v != kNoVoice)
        m_oneShots.push_back(v);
}

bool AudioSource::isPlaying() const {
    // The flag is needed because the backend counts a paused voice as playing. One-shots are not
    // considered.
    return !m_paused && Audio::Backend().IsPlaying(m_voice);
}

void AudioSource::OnEnable() {
    // Checking the clip here spares a source without one the warning Play would log.
    if (playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace marbo
