// What the fuzz targets share: a scratch folder of their own, writing the input into files there, cutting
// one input into several files, and a quiet log.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace marbo::fuzz {

/// A folder for this process under the system's temporary folder, made on the first call and removed at
/// exit.
const std::filesystem::path& ScratchDir();

/// Writes `text` to `file` (folders made as needed), replacing what was there.
void WriteFile(const std::filesystem::path& file, std::string_view text);

/// The input cut at the first lines holding only "%%" into exactly `parts` pieces (missing ones empty, the
/// rest kept in the last), so one input can stand for several files that refer to each other.
std::vector<std::string> SplitInput(const uint8_t* data, size_t size, size_t parts);

/// Silences the log for the run: every parser logs what it refuses.
void QuietLog();

}  // namespace marbo::fuzz
