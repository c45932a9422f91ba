/*
 * Plays clips on SDL_mixer channels. Play gets a Mix_Chunk from ChunkFor, picks an idle channel
 * and writes the new voice id into m_channelVoice, where later calls look the channel up again.
 * Chunks are cached by clip and point at samples owned by the cache entry or its clip, so an entry
 * has to outlive the mixing of its chunk; Advance must be called regularly to free those out of
 * use. The master gain is atomic because ApplyMasterGain reads it on the audio thread.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"

namespace marbo {
namespace {

// Frames mixed at a time: 1024 at 44100 Hz is about 23 ms. More adds delay before a sound is
// heard, fewer leaves the audio thread less time.
constexpr int kChunkFrames = 1024;
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

// True while a backend exists. SDL_mixer has one device and one post-mix hook per process, so a
// second backend would take over the first one's.
bool g_deviceOpen = false;

/// Brings up SDL audio and the mixer on whatever driver SDL picks; on failure leaves SDL audio shut.
bool StartDevice(std::string& error) {
    // Drops text left by earlier SDL calls, so the message below belongs to this attempt.
    SDL_ClearError();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL_InitSubSystem(audio) failed: ") + SDL_GetError();
        return false;
    }
    SDL_ClearError();
    // No format changes allowed: SDL converts for us, so every chunk and the post-mix see 16-bit stereo.
    if (Mix_OpenAudioDevice(kAudioSampleRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
        error = std::string("Mix_OpenAudio failed: ") + SDL_GetError();
        // SDL counts subsystem starts, so this one is given back; otherwise the retry would find
        // audio already running on the first driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Maps 0..1 to the mixer's 0..128 steps: 0.5 gives 64, and anything below 1/256 rounds to silence.
// The clamp matters below zero too, as Mix_Volume takes a negative value as a question and changes
// nothing.
int MixVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixerBackend::OpenResult SdlMixerBackend::Open() {
    if (g_deviceOpen) return {nullptr, "Audio: the SDL mixer is already open"};
    std::string error;
    if (!StartDevice(error)) {
        Log::Warning("Audio: " + error + "; retrying with the dummy audio driver");
        // Override priority is needed because an SDL_AUDIODRIVER set in the environment would win
        // over a normal hint.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string dummyError;
        const bool started = StartDevice(dummyError);
        // Later opens in this process follow SDL_AUDIODRIVER from the environment again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!started)
            return {nullptr, "Audio: cannot open a sound device (" + error + "; " + dummyError + ")"};
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend);
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->m_driver = driver ? driver : "";
    // Sized by the count the mixer returns, so that an index into this table is a channel number.
    backend->m_channelVoice.assign(std::size_t(Mix_AllocateChannels(kInitialChannels)), kNoVoice);
    // The hook keeps a raw pointer to the backend. Moving the unique_ptr out leaves the object
    // where it is, and the destructor removes the hook.
    Mix_SetPostMix(&SdlMixerBackend::ApplyMasterGain, backend.get());
    g_deviceOpen = true;
    Log::Info("Audio: SDL mixer open on the \"" + backend->m_driver + "\" driver");
    return {std::move(backend), {}};
}

SdlMixerBackend::~SdlMixerBackend() {
    // The order matters: the hook goes first so the audio thread stops using this object, channels
    // halt before their chunks are freed, and the chunks go before the mixer closes. Mix_FreeChunk
    // leaves the samples alone, since Mix_QuickLoad_RAW chunks do not own them; clearing the map
    // releases them.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : m_chunks) Mix_FreeChunk(chunk.chunk);
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
}

// Finds or builds the chunk of a clip. The entry shares ownership of the clip it is keyed by, so
// that address cannot pass to another clip while the entry exists. A nullptr result caches
// nothing, so the next Play tries again.
Mix_Chunk* SdlMixerBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto found = m_chunks.find(clip.get());
    if (found != m_chunks.end()) return found->second.chunk;
    Chunk entry;
    entry.clip = clip;
    const std::int16_t* pcm = nullptr;
    std::size_t count = 0;
    if (m_driver == "dummy" && clip->IsDeferred()) {
        // Nothing is heard on the dummy driver: a deferred clip plays as silence of its length, which
        // keeps its voice's timing without synthesising it. Zeroed pages from calloc cost no memory
        // until written, and the mixer only reads them.
        count = clip->FrameCount() * 2;
        // Asks for at least one sample, as calloc may return null for zero bytes and that would
        // look like a lack of memory.
        entry.silence.reset(
            static_cast<std::int16_t*>(std::calloc(std::max<std::size_t>(count, 1), sizeof(std::int16_t))));
        if (!entry.silence) return nullptr;
        pcm = entry.silence.get();
    } else {
        pcm = clip->Pcm().data();
        count = clip->Pcm().size();
    }
    // Mono samples a, b become a, a, b, b. The silence was counted as stereo from the start, so it
    // skips this step.
    if (clip->channels == 1 && !entry.silence) {
        entry.stereo.resize(count * 2);
        for (std::size_t i = 0; i < count; ++i) entry.stereo[2 * i] = entry.stereo[2 * i + 1] = pcm[i];
        pcm = entry.stereo.data();
        count = entry.stereo.size();
    }
    // The mixer only reads the samples; the clip (or the widened copy) outlives the chunk.
    entry.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm)),
                                    Uint32(count * sizeof(std::int16_t)));
    if (!entry.chunk) return nullptr;
    Mix_Chunk* chunk = entry.chunk;
    // Moving the entry keeps its sample buffers at the same address, so the pointer inside the
    // chunk stays valid.
    m_chunks.emplace(clip.get(), std::move(entry));
    return chunk;
}

VoiceId SdlMixerBackend::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->FrameCount() == 0) return kNoVoice;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) {
        Log::Warning("Audio: cannot prepare clip \"" + clip->name + "\"");
        return kNoVoice;
    }
    // Pick the channel ourselves so its volume is set before the audio thread starts mixing it.
    int channel = -1;
    // Takes the first idle channel. Mix_Playing also reports a paused channel as playing, so a
    // paused voice keeps its place.
    for (int c = 0; c < int(m_channelVoice.size()) && channel < 0; ++c)
        if (!Mix_Playing(c)) channel = c;
    if (channel < 0 && int(m_channelVoice.size()) < kMaxChannels) {
        channel = int(m_channelVoice.size());
        // Doubles the channels, 32 to 64 and so on up to 256; the old size is the first new
        // channel. The check after it covers a mixer that did not grow.
        m_channelVoice.resize(std::size_t(Mix_AllocateChannels(int(m_channelVoice.size()) * 2)), kNoVoice);
        if (channel >= int(m_channelVoice.size())) channel = -1;
    }
    if (channel < 0) {
        Log::Warning("Audio: no free channel for \"" + clip->name + "\"");
        return kNoVoice;
    }
    // Also replaces the volume that the channel's former voice left behind.
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("Audio: cannot play \"" + clip->name + "\"");
        return kNoVoice;
    }
    const VoiceId id = NextVoiceId();
    // Overwrites the id of the finished voice that had this channel, so calls with the old id no
    // longer reach it.
    m_channelVoice[std::size_t(channel)] = id;
    return id;
}

// A voice that ran to its end stays in the table until its channel is reused, so finding a channel
// does not prove that it still sounds; IsPlaying asks the mixer as well.
int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    // Idle channels can hold kNoVoice, so without this test the search could return one of them.
    if (voice == kNoVoice) return -1;
    for (std::size_t c = 0; c < m_channelVoice.size(); ++c)
        if (m_channelVoice[c] == voice) return int(c);
    return -1;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    m_channelVoice[std::size_t(channel)] = kNoVoice;
}

void SdlMixerBackend::StopAll() {
    Mix_HaltChannel(-1);
    std::fill(m_channelVoice.begin(), m_channelVoice.end(), kNoVoice);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlMixerBackend::Pause(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlMixerBackend::Resume(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::Advance(double) {
    ReleaseUnusedChunks();
}

void SdlMixerBackend::ReleaseUnusedChunks() {
    for (auto it = m_chunks.begin(); it != m_chunks.end();) {
        // Held only by this cache: nobody can start it again, so free it once no channel is mixing it.
        bool inUse = it->second.clip.use_count() > 1;
        // A channel still names its last chunk after finishing, so a match counts only while the
        // channel is playing.
        for (int c = 0; c < int(m_channelVoice.size()) && !inUse; ++c)
            inUse = Mix_Playing(c) && Mix_GetChunk(c) == it->second.chunk;
        if (inUse) {
            ++it;
            continue;
        }
        // The chunk goes before the entry, whose samples it points at.
        Mix_FreeChunk(it->second.chunk);
        it = m_chunks.erase(it);
    }
}

// Called on the audio thread with each mixed buffer; `length` is in bytes, so it is halved to
// count samples. It must return quickly, hence a single atomic read and no lock.
void SdlMixerBackend::ApplyMasterGain(void* self, unsigned char* stream, int length) {
    const float gain = static_cast<SdlMixerBackend*>(self)->m_masterGain.load(std::memory_order_relaxed);
    if (gain == 1.f) return;
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    const int count = length / int(sizeof(std::int16_t));
    if (gain <= 0.f) {
        std::fill(samples, samples + count, std::int16_t(0));
        return;
    }
    // Clamped because a gain above 1 can leave the 16-bit range: 30000 * 1.5 = 45000 becomes 32767
    // instead of wrapping to a negative value.
    for (int i = 0; i < count; ++i)
        samples[i] = std::int16_t(std::clamp(std::lround(samples[i] * gain), -32768l, 32767l));
}

}  // namespace marbo
