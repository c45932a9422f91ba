/*
 * Sets up and drives the program without a window: it registers the asset type, seeds the random
 * generator and steps the engine frame by frame.
 */
#include "engine/platform/runtime.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace marbo {

void RegisterEngineTypes() { TypeRegistry::RegisterAsset<Prefab>(); }

std::string InstallRuntime(Engine& engine, const RuntimeOptions& options) {
    (void)engine;
    if (options.seed) Random::InitState(*options.seed);
    return {};
}

int RunMainLoop(Engine& engine, const RuntimeOptions& options, int frames, const std::string& screenshot) {
    if (!options.headless || !screenshot.empty()) {
        Log::Error("This build has no window yet; run with --headless");
        return 1;
    }
    // A negative count runs until quit is requested. Quit is tested after the frame, so the frame
    // that requests it still finishes.
    for (int i = 0; frames < 0 || i < frames; ++i) {
        engine.Frame(options.headlessFrameTime);
        if (engine.quitRequested) break;
    }
    return 0;
}

}  // namespace marbo
