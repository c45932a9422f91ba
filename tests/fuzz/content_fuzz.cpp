// A whole small content folder from one input: a scene, a template, a part and a data-asset file (cut at
// lines "%%"), loaded and built the way the game loads its content. Each may refer to the others as
// "Fuzz".
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/runtime/runtime.h"
#include "game/game_setup.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;
using namespace marbo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    RegisterEngineTypes();
    game::RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> files = fuzz::SplitInput(data, size, 4);
    const fs::path dir = fuzz::ScratchDir() / "content";
    fuzz::WriteFile(dir / "scenes" / "Fuzz.json", files[0]);
    fuzz::WriteFile(dir / "prefabs" / "Fuzz.json", files[1]);
    fuzz::WriteFile(dir / "parts" / "Fuzz.json", files[2]);
    fuzz::WriteFile(dir / "assets" / "Fuzz.json", files[3]);
    fuzz::WriteFile(dir / "build.json", R"({"scenes": ["Fuzz"]})");
    Content::Get().Load(dir);
    Content::Get().CheckScenes();
    Content::Get().Clear();
    return 0;
}
