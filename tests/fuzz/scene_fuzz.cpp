// A scene file built through the game's loader over the shipped templates, parts and data assets, so its
// includes, template instances and overrides reach real content.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/content/content.h"
#include "engine/runtime/runtime.h"
#include "game/game_setup.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;
using namespace marbo;

namespace {
fs::path g_sceneFile;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    RegisterEngineTypes();
    game::RegisterGameTypes();
    // The shipped content but for its scenes: the fuzzed file is the only one.
    const fs::path dir = fuzz::ScratchDir() / "content";
    fs::create_directories(dir / "scenes");
    for (const char* folder : {"assets", "prefabs", "parts", "sounds", "strings"})
        fs::create_directory_symlink(fs::path(MARBO_CONTENT_DIR) / folder, dir / folder);
    g_sceneFile = dir / "scenes" / "Fuzz.json";
    fuzz::WriteFile(g_sceneFile, "{}");
    Content::Get().Load(dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(g_sceneFile, std::string_view(reinterpret_cast<const char*>(data), size));
    Content::Get().CheckScenes();
    return 0;
}
