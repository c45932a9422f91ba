// Leaderboard answers: the pipe list (both boards' readings), the 100th entry's XML, the lenient integer,
// and the escaping of a name for the path.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/online/leaderboard_text.h"
#include "tests/fuzz/fuzz_support.h"

using namespace marbo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::ParsePipeList(text, true);
    game::ParsePipeList(text, false);
    game::ParseFirstXmlScore(text);
    game::ParseLenientInt(text);
    const std::string escaped = game::EscapeLeaderboardName(text);
    // Only unreserved characters, "+" and "%XX" may reach the path.
    for (char c : escaped)
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f || c == '/' ||
            c == '?' || c == '#')
            __builtin_trap();
    return 0;
}
