#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marbo {

/// Rendered recipe samples kept on disk between runs, so a sound is synthesised once per recipe rather
/// than once per process. A file holds one clip and the hash of the recipe it came from, with a checksum
/// of its samples: a file that is stale, short or damaged reads as absent and is written again.
class PcmCache {
  public:
    /// The key of a recipe: its text together with the synthesiser's version, so either change misses.
    static std::uint64_t RecipeKey(std::string_view recipeText);

    /// The samples in `file` when it holds `sampleCount` samples of `channels` channels made under `key`.
    static std::optional<std::vector<std::int16_t>> Read(const std::filesystem::path& file, std::uint64_t key,
                                                         int channels, std::size_t sampleCount);
    /// Writes the samples under `key`, replacing the file only once the new one is complete (a crash
    /// midway leaves the old file or none). Returns an error text, empty on success.
    static std::string Write(const std::filesystem::path& file, std::uint64_t key, int channels,
                             const std::vector<std::int16_t>& samples);
};

}  // namespace marbo
