#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace marbo {

/// An RGBA picture, 8 bits a channel, rows from the bottom up (the first row is the bottom one).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    /// The pixel at column x, row y counted from the bottom.
    const std::uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// The outcome of reading a picture: an image, or an error text.
struct PictureLoadResult {
    Picture image;
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

/// Reads a PNG (or any format stb_image knows) into RGBA rows from the bottom up.
PictureLoadResult LoadImageFile(const std::filesystem::path& path);
/// Writes an image as a PNG; returns an error text, empty on success.
std::string SavePng(const std::filesystem::path& path, const Picture& image);

}  // namespace marbo
