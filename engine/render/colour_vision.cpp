/*
 * Simulates how a colour or a whole picture looks with a colour-vision deficiency, and measures
 * luminance. Both simulations decode sRGB to linear light, multiply by the 3x3 matrix that
 * MatrixOf picks, then clamp and encode again, since the matrices apply to linear values. The
 * picture version replaces the per-pixel decoding with a table.
 */
#include "engine/render/colour_vision.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace marbo {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color Vision
// Deficiency" (2009), severity 1.0; rows give linear R, G, B.
constexpr Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f},
                              {0.114503f, 0.786281f, 0.099216f},
                              {-0.003882f, -0.048116f, 1.051998f}}};
// In all three matrices each row sums to 1 within rounding, so white and greys pass through
// unchanged.
constexpr Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                {0.280085f, 0.672501f, 0.047413f},
                                {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia{{{1.255528f, -0.076749f, -0.178779f},
                              {-0.078411f, 0.930809f, 0.147602f},
                              {0.004733f, 0.691367f, 0.303900f}}};

const Matrix& MatrixOf(ColourVision vision) {
    switch (vision) {
        case ColourVision::Protanopia:
            return kProtanopia;
        case ColourVision::Deuteranopia:
            return kDeuteranopia;
        case ColourVision::Tritanopia:
            return kTritanopia;
    }
    // Reached only by a value outside the enum.
    return kProtanopia;
}

float ToLinear(float c) {
    // 0.5 gives ((0.5 + 0.055) / 1.055)^2.4, about 0.214.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float ToSrgb(float c) {
    // The matrices can leave 0..1: pure green under protanopia gives about 1.053, 0.786 and
    // -0.048. Unclamped, the first would encode to 261 in the picture overload and wrap to 5 as a
    // byte.
    c = std::clamp(c, 0.f, 1.f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f;
}

}  // namespace

std::optional<ColourVision> ColourVisionFromName(std::string_view name) {
    // The match is exact, case included. A new enum value must be added to this list as well as to
    // ColourVisionName.
    for (ColourVision v : {ColourVision::Protanopia, ColourVision::Deuteranopia, ColourVision::Tritanopia})
        if (ColourVisionName(v) == name) return v;
    return std::nullopt;
}

std::string_view ColourVisionName(ColourVision vision) {
    switch (vision) {
        case ColourVision::Protanopia:
            return "protanopia";
        case ColourVision::Deuteranopia:
            return "deuteranopia";
        case ColourVision::Tritanopia:
            return "tritanopia";
    }
    return "";
}

Color SimulateColourVision(const Color& color, ColourVision vision) {
    const Matrix& m = MatrixOf(vision);
    const float in[3] = {ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)};
    float out[3];
    for (int row = 0; row < 3; ++row)
        out[row] = m[size_t(row)][0] * in[0] + m[size_t(row)][1] * in[1] + m[size_t(row)][2] * in[2];
    return {ToSrgb(out[0]), ToSrgb(out[1]), ToSrgb(out[2]), color.a};
}

void SimulateColourVision(Picture& picture, ColourVision vision) {
    // A picture has at most 256³ colours but few in practice: the 8-bit channels go through a table of
    // linear values, and each pixel through the matrix.
    std::array<float, 256> linear{};
    for (int i = 0; i < 256; ++i) linear[size_t(i)] = ToLinear(static_cast<float>(i) / 255.f);
    const Matrix& m = MatrixOf(vision);
    // The bound skips an incomplete pixel at the end. Byte p + 3, the alpha, is never written.
    for (size_t p = 0; p + 3 < picture.rgba.size(); p += 4) {
        // All three inputs are read first because the row loop overwrites the same bytes.
        const float in[3] = {linear[picture.rgba[p]], linear[picture.rgba[p + 1]],
                             linear[picture.rgba[p + 2]]};
        for (int row = 0; row < 3; ++row) {
            const float v = m[size_t(row)][0] * in[0] + m[size_t(row)][1] * in[1] + m[size_t(row)][2] * in[2];
            // Pure red (255, 0, 0) under deuteranopia becomes (163, 144, 0).
            picture.rgba[p + size_t(row)] = static_cast<std::uint8_t>(std::lround(ToSrgb(v) * 255.f));
        }
    }
}

float RelativeLuminance(const Color& color) {
    // The weights sum to 1, so white gives 1 and pure green 0.7152.
    return 0.2126f * ToLinear(color.r) + 0.7152f * ToLinear(color.g) + 0.0722f * ToLinear(color.b);
}

}  // namespace marbo
