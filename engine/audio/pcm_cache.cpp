/*
 * Stores rendered samples as a fixed header followed by raw 16-bit values in the machine's own
 * byte order. Read and Write must be given the same RecipeKey for the same recipe text; Read
 * answers any mismatch with nullopt, on which the caller can render again and Write over the file.
 */
#include "engine/audio/pcm_cache.h"

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

namespace marbo {
namespace {

// Bump when the synthesiser's output changes, so every cached clip is made again.
constexpr std::uint64_t kSynthVersion = 2;
constexpr std::array<char, 8> kMagic = {'M', 'B', 'P', 'C', 'M', '0', '0', '1'};

// Written to disk as raw bytes, so the order and width of the fields are the file format.
// Eight-byte fields throughout leave no padding between them.
struct Header {
    std::array<char, 8> magic;
    std::uint64_t key;
    std::uint64_t channels;
    std::uint64_t sampleCount;
    std::uint64_t checksum;
};

// FNV-1a in 64 bits, where unsigned wrap-around is part of the hash. Passing an earlier result as
// `hash` continues it over more data.
std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t hash = 14695981039346656037ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

}  // namespace

std::uint64_t PcmCache::RecipeKey(std::string_view recipeText) {
    // The version is hashed first and its result seeds the hash of the text. Even a changed space
    // in the recipe gives a new key.
    return Fnv1a(recipeText.data(), recipeText.size(), Fnv1a(&kSynthVersion, sizeof kSynthVersion));
}

std::optional<std::vector<std::int16_t>> PcmCache::Read(const std::filesystem::path& file, std::uint64_t key,
                                                        int channels, std::size_t sampleCount) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    // The header's count is compared before the vector is sized from the caller's own, so a
    // damaged header cannot cause a huge allocation.
    if (h.magic != kMagic || h.key != key || h.channels != std::uint64_t(channels) ||
        h.sampleCount != sampleCount)
        return std::nullopt;
    std::vector<std::int16_t> samples(sampleCount);
    const auto bytes = std::streamsize(sampleCount * sizeof(std::int16_t));
    if (!in.read(reinterpret_cast<char*>(samples.data()), bytes)) return std::nullopt;
    // Anything after the samples means the file is not one this code wrote.
    if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
    if (Fnv1a(samples.data(), std::size_t(bytes)) != h.checksum) return std::nullopt;
    return samples;
}

std::string PcmCache::Write(const std::filesystem::path& file, std::uint64_t key, int channels,
                            const std::vector<std::int16_t>& samples) {
    std::error_code ec;
    // The error code is not looked at here: without the folder, opening the temporary file fails
    // and is reported below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const Header h{kMagic, key, std::uint64_t(channels), samples.size(),
                   Fnv1a(samples.data(), samples.size() * sizeof(std::int16_t))};
    std::filesystem::path temp = file;
    // "x.pcm" is first written as "x.pcm.part" in the same folder, so the rename stays within one
    // file system.
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(samples.data()),
                  std::streamsize(samples.size() * sizeof(std::int16_t)));
        // Closing flushes the buffer, so a full disk shows in the stream state tested next, as
        // does a failed open.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return file.string() + ": cannot write the sound cache";
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return file.string() + ": cannot write the sound cache (" + ec.message() + ")";
    }
    return {};
}

}  // namespace marbo
