#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_script.h"

namespace marbo {

class Engine;

/// How the runtime's subsystems are set up for one run of the app.
struct RuntimeOptions {
    bool headless = false;
    std::filesystem::path contentDir;
    std::string inputFile;
    /// Scripted input given directly (a re-timed solution, say); used instead of `inputFile` when set.
    std::optional<std::vector<ScriptedEvent>> inputEvents;
    std::string recordFile;
    std::optional<unsigned> seed;
    float headlessFrameTime = 1.f / 60.f;
    /// The window's size for this run (`--window-size`); when empty, the size the player left it at.
    std::optional<std::pair<int, int>> windowSize;
};

/// Makes every engine component and asset type known to scene and data files.
void RegisterEngineTypes();
/// Loads the game's content from `contentDir`: data assets, templates, the scene list, and points the sound
/// library at its sounds. Types must be registered first. Returns every problem found.
std::vector<std::string> LoadContent(const std::filesystem::path& contentDir);
/// Installs the subsystems (HTTP client, physics, tweens, animators, input, UI, audio, rendering when not
/// headless). Returns an error text when one cannot start.
std::string InstallRuntime(Engine& engine, const RuntimeOptions& options);
/// Runs frames until `frames` have run (-1: until quit); headless at a fixed frame time, otherwise in real
/// time in a window that opens as the player left it (size and fullscreen, kept in the store). Without
/// vsync the frame rate is capped by the setting "window.frameRateCap" (30, 60, 120 or 0 for none; when
/// absent, the game's target frame rate). Returns the exit code.
int RunMainLoop(Engine& engine, const RuntimeOptions& options, int frames);

}  // namespace marbo
