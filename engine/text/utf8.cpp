/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 walks the text with DecodeOne, which
 * accepts or rejects a whole sequence; after a rejection the walk records U+FFFD and moves on by a
 * single byte. EncodeUtf8 goes the other way through AppendUtf8.
 */
#include "engine/text/utf8.h"

namespace marbo {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Decodes the sequence at `pos`; returns its length, or 0 when it is ill-formed.
std::uint32_t DecodeOne(std::string_view text, std::size_t pos, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    std::uint32_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        out = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        // `minimum` is the smallest value that needs this many bytes, so a lower result is an
        // overlong form: C0 80 gives 0, which is under 0x80.
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which reads the following bytes without a bounds check.
    if (pos + length > text.size()) return 0;
    for (std::uint32_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return length;
}

// The value picks the byte count and is not validated. U+00E9 takes two bytes: 0xC0 | 3 and 0x80 |
// 0x29, that is C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::vector<Utf8CodePoint> DecodeUtf8(std::string_view text) {
    std::vector<Utf8CodePoint> out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        std::uint32_t length = DecodeOne(text, pos, cp);
        // E2 82 78 yields U+FFFD at 0, U+FFFD at 1 and 'x' at 2, so a broken sequence never
        // swallows the character after it.
        if (length == 0) cp = kReplacement, length = 1;
        out.push_back({cp, static_cast<std::uint32_t>(pos), length});
        pos += length;
    }
    return out;
}

std::string EncodeUtf8(char32_t codePoint) {
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

}  // namespace marbo
