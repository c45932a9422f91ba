/*
 * Keeps the backend, mixer and clip library in one static object, built on first use, and forwards
 * the static calls to it. The mixer owns the master level: changes reach the backend through a
 * listener, and a newly installed backend is given the current level.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace marbo {
namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    AudioMixer mixer;
    ClipLibrary clips;

    AudioState() { WireMixer(); }
    void WireMixer() {
        // Looks up `backend` at each call, so replacing the backend needs no new listener.
        mixer.SetMasterGainListener([this](float gain) { backend->SetMasterGain(gain); });
    }
};

AudioState& State() {
    static AudioState state;
    return state;
}

}  // namespace

AudioBackend& Audio::Backend() {
    return *State().backend;
}

AudioBackend& Audio::InstallBackend(std::unique_ptr<AudioBackend> backend) {
    AudioState& s = State();
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    s.backend = std::move(backend);
    // The listener fires only on a change, so without this a new backend would miss the level
    // already set.
    s.backend->SetMasterGain(s.mixer.MasterGain());
    return *s.backend;
}

NullAudioBackend& Audio::InstallNullBackend() {
    // The cast holds because InstallBackend returns the very object passed in when it is not null.
    return static_cast<NullAudioBackend&>(InstallBackend(std::make_unique<NullAudioBackend>()));
}

AudioMixer& Audio::Mixer() {
    return State().mixer;
}

ClipLibrary& Audio::Clips() {
    return State().clips;
}

void Audio::Update(double unscaledDeltaTime) {
    State().backend->Advance(unscaledDeltaTime);
}

void Audio::AttachTo(Engine& engine) {
    // The stage keeps a reference to the engine and ignores its own float argument in favour of
    // the unscaled time.
    engine.AddStage(Stage::AfterFrame, "audio",
                    [&engine](float) { Audio::Update(engine.time().unscaledDeltaTime); });
}

void Audio::RegisterTypes() {
    TypeRegistry::RegisterComponent<AudioSource>();
}

void Audio::Shutdown() {
    AudioState& s = State();
    // Destroys the old backend before its replacement is built; a plain assignment would do it
    // afterwards.
    s.backend.reset();
    s.backend = std::make_unique<NullAudioBackend>();
    s.mixer = AudioMixer();
    // The fresh mixer has no listener, so it must be connected again.
    s.WireMixer();
    s.clips = ClipLibrary();
}

}  // namespace marbo
