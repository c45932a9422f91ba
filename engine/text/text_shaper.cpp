/*
 * Converts a line of UTF-8 into positioned glyphs through libraqm, choosing between two font faces
 * per character. Shape decodes the text, classifies each code point for bidi, settles the
 * direction, assigns faces, runs the layout and copies the glyphs out in pixels. The decoded
 * characters, bidi types and face flags are parallel arrays indexed by code point, while raqm
 * works in byte offsets; SetFallbackRanges translates between them. DetectDirection uses the same
 * classification, so both agree on a text's direction.
 */
#include "engine/text/text_shaper.h"

#include <fribidi.h>
#include <raqm.h>

#include <cassert>

#include "engine/text/utf8.h"

namespace marbo {
namespace {

// FreeType and raqm report distances in 1/64 pixel: 672 becomes 10.5.
constexpr float kFixedToPixels = 1.0f / 64.0f;

std::vector<FriBidiCharType> BidiTypes(const std::vector<char32_t>& codePoints) {
    std::vector<FriBidiCharType> types;
    types.reserve(codePoints.size());
    for (char32_t cp : codePoints) types.push_back(fribidi_get_bidi_type(cp));
    return types;
}

// Text without a strong letter, such as "123", has a neutral paragraph type and so counts as left
// to right.
TextDirection DirectionOf(const std::vector<FriBidiCharType>& types) {
    if (types.empty()) return TextDirection::LeftToRight;
    FriBidiParType par = fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size()));
    return par == FRIBIDI_PAR_RTL ? TextDirection::RightToLeft : TextDirection::LeftToRight;
}

// Owns the raqm object so that every early return in Shape releases it, along with the glyph array
// it holds.
struct RaqmHandle {
    raqm_t* rq = raqm_create();
    ~RaqmHandle() {
        if (rq) raqm_destroy(rq);
    }
};

/// Hands each run of fallback characters to raqm as a byte range (raqm counts UTF-8 input in bytes).
void SetFallbackRanges(raqm_t* rq, FT_Face fallback, const std::vector<Utf8CodePoint>& decoded,
                       const std::vector<bool>& useFallback) {
    for (std::size_t i = 0; i < decoded.size();) {
        if (!useFallback[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < decoded.size() && useFallback[end]) ++end;
        const std::size_t startByte = decoded[i].offset;
        const std::size_t endByte = decoded[end - 1].offset + decoded[end - 1].length;
        // For a two-byte Persian letter followed by "ab" in the fallback face, the run starts at
        // byte 2 and is 2 bytes long.
        raqm_set_freetype_face_range(rq, fallback, startByte, endByte - startByte);
        i = end;
    }
}

}  // namespace

TextShaper::TextShaper(std::shared_ptr<Font> primary, std::shared_ptr<Font> fallback)
    : m_primary(std::move(primary)), m_fallback(std::move(fallback)) {
    assert(m_primary && "a text shaper needs a primary font");
}

TextDirection TextShaper::DetectDirection(std::string_view text) {
    std::vector<char32_t> codePoints;
    for (const Utf8CodePoint& c : DecodeUtf8(text)) codePoints.push_back(c.codePoint);
    return DirectionOf(BidiTypes(codePoints));
}

// Three passes whose order matters: glyph coverage, then runs of neutral characters, then
// combining marks. Marks come last and go left to right, so they follow the final choice for their
// letter and stacked marks copy it through one another. A character missing from both faces stays
// with the primary.
std::vector<bool> TextShaper::ChooseFaces(const std::vector<char32_t>& codePoints,
                                          const std::vector<FriBidiCharType>& types) const {
    const std::size_t n = codePoints.size();
    std::vector<bool> useFallback(n, false);
    if (!m_fallback || m_fallback == m_primary) return useFallback;

    for (std::size_t i = 0; i < n; ++i)
        useFallback[i] = !m_primary->HasGlyph(codePoints[i]) && m_fallback->HasGlyph(codePoints[i]);

    // Spaces, digits and punctuation take the fallback face when the letters on both sides use it
    // (or one side does and the other is the end of the text): "Level 12" stays in one face.
    for (std::size_t i = 0; i < n;) {
        if (FRIBIDI_IS_LETTER(types[i]) || useFallback[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && !FRIBIDI_IS_LETTER(types[end]) && !useFallback[end]) ++end;
        const bool hasLeft = i > 0;
        const bool hasRight = end < n;
        // The run is maximal, so the characters just outside it are letters or were given the
        // fallback by the first pass.
        const bool leftFallback = hasLeft && useFallback[i - 1];
        const bool rightFallback = hasRight && useFallback[end];
        // A side that exists must use the fallback, and at least one side must exist. A space
        // between a Persian and a Latin letter therefore stays in the primary face. Each character
        // is still checked, as the fallback may lack it.
        if ((leftFallback || rightFallback) && (leftFallback || !hasLeft) && (rightFallback || !hasRight))
            for (std::size_t j = i; j < end; ++j) useFallback[j] = m_fallback->HasGlyph(codePoints[j]);
        i = end;
    }
    // Combining marks must sit in the same face as the letter they attach to.
    for (std::size_t i = 1; i < n; ++i)
        if (types[i] == FRIBIDI_TYPE_NSM) useFallback[i] = useFallback[i - 1];
    return useFallback;
}

ShapedText TextShaper::Shape(std::string_view text, int pixelSize,
                             std::optional<TextDirection> direction) const {
    ShapedText out;
    const std::vector<Utf8CodePoint> decoded = DecodeUtf8(text);
    std::vector<char32_t> codePoints;
    codePoints.reserve(decoded.size());
    bool wellFormed = true;
    for (const Utf8CodePoint& c : decoded) {
        codePoints.push_back(c.codePoint);
        // A genuine U+FFFD takes three bytes in UTF-8, so one of length 1 can only mark a bad
        // byte.
        wellFormed = wellFormed && !(c.length == 1 && c.codePoint == 0xFFFD);
    }
    const std::vector<FriBidiCharType> types = BidiTypes(codePoints);
    out.direction = direction ? *direction : DirectionOf(types);
    // Returns after the direction is set, so an empty line still reports one.
    if (text.empty()) return out;

    // raqm would stop at the first bad byte; a one-for-one replacement keeps every byte offset valid.
    std::string clean;
    if (!wellFormed) {
        clean.assign(text);
        for (const Utf8CodePoint& c : decoded)
            if (c.length == 1 && c.codePoint == 0xFFFD) clean[c.offset] = '?';
    }
    // May view the local copy, which is why that string is declared outside the branch.
    const std::string_view input = wellFormed ? text : std::string_view(clean);

    RaqmHandle raqm;
    // Failure here or in the layout yields no glyphs and zero width, with the direction still
    // filled in.
    if (!raqm.rq || !raqm_set_text_utf8(raqm.rq, input.data(), input.size())) return out;
    raqm_set_par_direction(
        raqm.rq, out.direction == TextDirection::RightToLeft ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR);
    // raqm keeps a face per character, so the text must be set first, and this whole-text face
    // must precede the fallback ranges that override parts of it.
    raqm_set_freetype_face(raqm.rq, m_primary->Face());
    const std::vector<bool> useFallback = ChooseFaces(codePoints, types);
    if (m_fallback) SetFallbackRanges(raqm.rq, m_fallback->Face(), decoded, useFallback);
    // A FreeType face holds one current size, so both are set on each call before the layout reads
    // their advances.
    m_primary->SetPixelSize(pixelSize);
    if (m_fallback) m_fallback->SetPixelSize(pixelSize);
    if (!raqm_layout(raqm.rq)) return out;

    std::size_t count = 0;
    const raqm_glyph_t* glyphs = raqm_get_glyphs(raqm.rq, &count);
    out.glyphs.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const raqm_glyph_t& g = glyphs[i];
        ShapedGlyph glyph;
        // A plain pointer: the fonts must outlive the shaped text.
        glyph.font = (m_fallback && g.ftface == m_fallback->Face()) ? m_fallback.get() : m_primary.get();
        glyph.glyphId = g.index;
        glyph.xAdvance = static_cast<float>(g.x_advance) * kFixedToPixels;
        glyph.yAdvance = static_cast<float>(g.y_advance) * kFixedToPixels;
        glyph.xOffset = static_cast<float>(g.x_offset) * kFixedToPixels;
        glyph.yOffset = static_cast<float>(g.y_offset) * kFixedToPixels;
        glyph.cluster = g.cluster;
        out.width += glyph.xAdvance;
        out.glyphs.push_back(glyph);
    }
    return out;
}

}  // namespace marbo
