#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/text/font.h"

namespace marbo {

/// Writing direction of a paragraph or run.
enum class TextDirection { LeftToRight, RightToLeft };

/// One positioned glyph out of the shaper. Distances are pixels, x to the right, y up.
struct ShapedGlyph {
    Font* font = nullptr;  ///< the face the glyph id belongs to (the shaper's primary or fallback)
    std::uint32_t glyphId = 0;
    float xAdvance = 0.0f;
    float yAdvance = 0.0f;
    float xOffset = 0.0f;  ///< shift from the pen position, e.g. for marks
    float yOffset = 0.0f;
    std::uint32_t cluster = 0;  ///< byte offset in the input of the first character this glyph shows
};

/// A shaped line of text: glyphs in visual order (left to right on screen) and the paragraph direction.
struct ShapedText {
    std::vector<ShapedGlyph> glyphs;
    TextDirection direction = TextDirection::LeftToRight;
    float width = 0.0f;  ///< sum of the x advances
};

/// Shapes UTF-8 text with libraqm (FreeType + HarfBuzz + FriBidi): bidirectional reordering, Arabic
/// joining and ligatures, mark positioning. Characters the primary face has no glyph for are shaped
/// with the fallback face (Persian faces carry no Latin letters); spaces, digits and punctuation
/// between fallback letters go with them so a Latin phrase keeps one face.
class TextShaper {
  public:
    /// `fallback` may be empty; then missing characters show the primary face's missing-glyph box.
    explicit TextShaper(std::shared_ptr<Font> primary, std::shared_ptr<Font> fallback = nullptr);

    /// Shapes one line (no line breaks) at `pixelSize`. The paragraph direction comes from the first
    /// letter with a strong direction unless `direction` is given (left to right when there is none).
    /// Each ill-formed UTF-8 byte is shaped as a '?', so byte offsets still match the input.
    ShapedText Shape(std::string_view text, int pixelSize,
                     std::optional<TextDirection> direction = std::nullopt) const;

    /// The paragraph direction of a text by its first strong letter (left to right when it has none).
    static TextDirection DetectDirection(std::string_view text);

    const std::shared_ptr<Font>& Primary() const { return m_primary; }
    const std::shared_ptr<Font>& Fallback() const { return m_fallback; }

  private:
    /// For each code point: true when it is shaped with the fallback face.
    std::vector<bool> ChooseFaces(const std::vector<char32_t>& codePoints,
                                  const std::vector<std::uint32_t>& bidiTypes) const;

    std::shared_ptr<Font> m_primary;
    std::shared_ptr<Font> m_fallback;
};

}  // namespace marbo
