// The settings files: the shipped defaults and a player's override (cut at a line "%%"), merged and read
// at the paths the game asks for.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/settings.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;
using namespace marbo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> files = fuzz::SplitInput(data, size, 2);
    const fs::path defaults = fuzz::ScratchDir() / "settings.json";
    const fs::path overrides = fuzz::ScratchDir() / "data" / "settings.json";
    fuzz::WriteFile(defaults, files[0]);
    fuzz::WriteFile(overrides, files[1]);
    Settings::Load(defaults, overrides);
    for (const char* path : {"leaderboard.webURL", "leaderboard.boards.1.privateCode", "http.timeoutSeconds",
                             "ads.configServer", "0", "", ".", "a..b", "leaderboard.boards.99999999999"}) {
        Settings::Get(path);
        Settings::GetString(path, "none");
        Settings::GetInt(path, -1);
    }
    return 0;
}
