/*
 * Gives the fuzz targets a folder per process, file writing, input cutting and a muted log, so
 * that a loader which reads from disk can be fed bytes from memory.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace marbo::fuzz {

const fs::path& ScratchDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("marbo-fuzz-" + std::to_string(getpid()));
        std::error_code ec;
        fs::remove_all(d, ec);
        fs::create_directories(d);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(ScratchDir(), ignored);
        });
        return d;
    }();
    return dir;
}

void WriteFile(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::vector<std::string> SplitInput(const uint8_t* data, size_t size, size_t parts) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The marker needs a newline on both sides, so a "%%" at the very start of the input cuts
    // nothing.
    constexpr std::string_view kCut = "\n%%\n";
    std::vector<std::string> out;
    size_t start = 0;
    while (out.size() + 1 < parts) {
        const size_t cut = text.find(kCut, start);
        if (cut == std::string_view::npos) break;
        out.emplace_back(text.substr(start, cut - start));
        start = cut + kCut.size();
    }
    out.emplace_back(text.substr(start));
    // With four parts, "a\n%%\nb" becomes "a", "b", "", "", so callers can index each part without
    // checking the size.
    out.resize(parts);
    return out;
}

void QuietLog() {
    Log::SetQuiet(true);
}

}  // namespace marbo::fuzz
