/*
 * Reads and writes image files through stb, turning rows over on both ways so that callers see
 * bottom-up RGBA only. Failures come back as text rather than exceptions from stb.
 */
#include "engine/render/picture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace marbo {
namespace {

// stb counts rows from the top; our images count from the bottom.
void FlipRows(std::uint8_t* data, int width, int height) {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> row(stride);
    // Swaps rows from the outside in; with 5 rows it swaps 0 with 4 and 1 with 3, and the middle
    // one stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = data + static_cast<size_t>(y) * stride;
        std::uint8_t* b = data + static_cast<size_t>(height - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace

PictureLoadResult LoadImageFile(const std::filesystem::path& path) {
    PictureLoadResult r;
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb deliver four channels whatever the file holds; channels receives the
    // file's own count and is not used.
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        r.error = "cannot read image " + path.string() + ": " + (why ? why : "unknown error");
        return r;
    }
    r.image.width = w;
    r.image.height = h;
    // Copies the pixels into the picture before stb's buffer is released.
    r.image.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    FlipRows(r.image.rgba.data(), w, h);
    return r;
}

std::string SavePng(const std::filesystem::path& path, const Picture& image) {
    // A buffer shorter than its stated size is refused too, since flipping and encoding would read
    // past its end.
    if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4)
        return "cannot write " + path.string() + ": the image is empty";
    // Flips a copy, leaving the caller's picture bottom-up.
    std::vector<std::uint8_t> topFirst = image.rgba;
    FlipRows(topFirst.data(), image.width, image.height);
    if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, topFirst.data(),
                        image.width * 4))
        return "cannot write " + path.string();
    return {};
}

}  // namespace marbo
