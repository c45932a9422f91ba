// The ad configuration text from the configuration server: applied to the run's configuration, and a text
// that applied must give back, written and applied again, the same configuration.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/ads/ads_data.h"
#include "tests/fuzz/fuzz_support.h"

using namespace marbo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game::AdsData config;
    if (!config.ApplyConfigText(std::string(reinterpret_cast<const char*>(data), size)).empty()) return 0;
    const std::string written = config.ToConfigText();
    game::AdsData again;
    if (!again.ApplyConfigText(written).empty() || again.ToConfigText() != written) __builtin_trap();
    return 0;
}
