/*
 * Simulates playback on a clock that moves only in Advance. A voice sits in m_voices from Play
 * until Stop, StopAll or Advance removes it, and being in that list is what counts as playing,
 * paused or not. Starts, stops, ends and real changes of volume or pause state go through Record,
 * which copies the voice's data into m_events, so an event stays valid after its voice is gone.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace marbo {

VoiceId NullAudioBackend::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) return kNoVoice;
    Voice v;
    v.id = NextVoiceId();
    v.clip = std::move(clip);
    v.volume = volume;
    v.loop = loop;
    // The local voice is moved from here, so the event and the returned id are taken from the
    // stored one.
    m_voices.push_back(std::move(v));
    Record(AudioEvent::Kind::Play, m_voices.back());
    return m_voices.back().id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    auto it =
        std::find_if(m_voices.begin(), m_voices.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == m_voices.end()) return;
    Record(AudioEvent::Kind::Stop, *it);
    m_voices.erase(it);
}

void NullAudioBackend::StopAll() {
    for (const Voice& v : m_voices) Record(AudioEvent::Kind::Stop, v);
    m_voices.clear();
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    Voice* v = Find(voice);
    // Repeating the current volume records nothing, so the events hold real changes only.
    if (!v || v->volume == volume) return;
    v->volume = volume;
    Record(AudioEvent::Kind::Volume, *v);
}

void NullAudioBackend::Pause(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || v->paused) return;
    v->paused = true;
    Record(AudioEvent::Kind::Pause, *v);
}

void NullAudioBackend::Resume(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || !v->paused) return;
    v->paused = false;
    Record(AudioEvent::Kind::Resume, *v);
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

void NullAudioBackend::Advance(double unscaledSeconds) {
    // The clock moves first, so an End event carries the time after this step. Ends are noticed
    // once per call: a 0.25 s clip started at 0 and advanced by 0.1 s ends on the third call, at
    // about 0.3 s.
    m_time += unscaledSeconds;
    ++m_frame;
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& v = *it;
        const double length = v.clip->Length();
        if (!v.paused) v.position += unscaledSeconds;
        if (v.loop) {
            // Keeps the overshoot: a 2 s loop at 1.9 s advanced by 0.3 s lands at about 0.2 s.
            // With a length of zero fmod would give NaN, so the position is left to grow.
            if (length > 0.0) v.position = std::fmod(v.position, length);
        } else if (v.position >= length) {
            Record(AudioEvent::Kind::End, v);
            it = m_voices.erase(it);
            continue;
        }
        ++it;
    }
}

int NullAudioBackend::PlayCount(std::string_view clip) const {
    // Counts recorded events, so ClearEvents also resets this count.
    return int(std::count_if(m_events.begin(), m_events.end(), [clip](const AudioEvent& e) {
        return e.kind == AudioEvent::Kind::Play && e.clip == clip;
    }));
}

bool NullAudioBackend::IsClipPlaying(std::string_view clip) const {
    return std::any_of(m_voices.begin(), m_voices.end(),
                       [clip](const Voice& v) { return v.clip->name == clip; });
}

double NullAudioBackend::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : -1.0;
}

float NullAudioBackend::Volume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : -1.f;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    for (const Voice& v : m_voices)
        if (v.id == voice) return &v;
    return nullptr;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    // Reuses the const search; casting const away is valid because the voice belongs to this
    // non-const object.
    return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

void NullAudioBackend::Record(AudioEvent::Kind kind, const Voice& voice) {
    m_events.push_back(
        {kind, voice.clip->name, voice.id, voice.volume, m_masterGain, voice.loop, m_time, m_frame});
}

}  // namespace marbo
