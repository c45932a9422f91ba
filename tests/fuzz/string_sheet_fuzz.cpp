// A string sheet read by the localization layer as the English sheet, then asked for texts.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/text/localization.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;
using namespace marbo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path dir = fuzz::ScratchDir() / "content";
    fuzz::WriteFile(dir / "strings" / "EN.json", std::string_view(reinterpret_cast<const char*>(data), size));
    Localization::Load(dir);
    for (const char* key : {"PLAY", "", "font", "strings"}) {
        Localization::GetText(key);
        Localization::HasText(key);
    }
    Localization::FontName();
    return 0;
}
