#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marbo {

/// One decoded code point and where its bytes sit in the UTF-8 text.
struct Utf8CodePoint {
    char32_t codePoint = 0;
    std::uint32_t offset = 0;  ///< byte offset of the first byte
    std::uint32_t length = 0;  ///< number of bytes
};

/// Decodes UTF-8. A byte that does not start a well-formed sequence (overlong forms and surrogates
/// included) decodes as U+FFFD with a length of one byte, so offsets always cover the whole text.
std::vector<Utf8CodePoint> DecodeUtf8(std::string_view text);

/// The UTF-8 bytes of one code point.
std::string EncodeUtf8(char32_t codePoint);

}  // namespace marbo
