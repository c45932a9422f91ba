#pragma once
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_library.h"

namespace marbo {

class Engine;
class NullAudioBackend;

/// Process-wide audio: the active backend, the master mixer and the clip library. Until the app installs a
/// backend, a NullAudioBackend is active, so headless runs need no set-up. Main thread only.
class Audio {
  public:
    /// The backend every source plays on; never missing.
    static AudioBackend& Backend();
    /// Makes `backend` the active one (nullptr installs a fresh NullAudioBackend). Sounds on the previous
    /// backend stop with it; the mixer's master level carries over.
    static AudioBackend& InstallBackend(std::unique_ptr<AudioBackend> backend);
    /// Installs a fresh NullAudioBackend and returns it, for headless runs and tests to inspect.
    static NullAudioBackend& InstallNullBackend();
    static AudioMixer& Mixer();
    static ClipLibrary& Clips();
    /// Once a frame, with the frame's unscaled duration: moves the backend's clock on.
    static void Update(double unscaledDeltaTime);
    /// Runs Update at the end of each of the engine's frames, with the unscaled frame time.
    static void AttachTo(Engine& engine);
    /// Makes the audio components known to scene files.
    static void RegisterTypes();
    /// Closes the backend (a null one takes its place) and resets the mixer and the library.
    static void Shutdown();
};

}  // namespace marbo
