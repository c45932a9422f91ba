// Input scripts: parsed, and every event it reads written back as a line the parser reads again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/input_script.h"
#include "tests/fuzz/fuzz_support.h"

using namespace marbo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const InputScript script = ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!script.ok()) return 0;
    std::string again;
    for (const ScriptedEvent& e : script.events)
        again += std::to_string(e.frame) + " " + FormatInputEvent(e.event) + "\n";
    const InputScript reread = ParseInputScript(again);
    if (!reread.ok() || reread.events.size() != script.events.size()) __builtin_trap();
    return 0;
}
