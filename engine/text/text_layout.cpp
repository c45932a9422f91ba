/*
 * Turns a text into positioned glyph quads in a box. Build merges the metrics of the shaper's
 * faces, has BreakLines split the text into paragraphs and wrapped, shaped lines, then places
 * those lines from the top down. Each line gets a baseline and a pen start from the anchor, and
 * PlaceGlyphs fetches its glyphs from the atlas and appends their quads. Ranges always refer to
 * the whole text, whereas shaped clusters count from the start of the piece that was shaped, so
 * the two must be added to get a text offset.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace marbo {
namespace {

// Half-open byte range into the whole text; start equal to end is an empty line.
struct ByteRange {
    std::uint32_t start;
    std::uint32_t end;
};

struct PendingLine {
    ByteRange range;
    ShapedText shaped;
};

// The loop runs one step past the last byte so the end of the text closes the final paragraph.
// "a\n" gives {0,1} and {2,2}, keeping the empty last line, and "a\r\nb" gives {0,1} and {3,4}.
// The result therefore holds at least one range.
std::vector<ByteRange> SplitParagraphs(std::string_view text) {
    std::vector<ByteRange> paragraphs;
    std::uint32_t start = 0;
    for (std::uint32_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n') continue;
        std::uint32_t end = i;
        if (end > start && text[end - 1] == '\r') --end;
        paragraphs.push_back({start, end});
        start = i + 1;
    }
    return paragraphs;
}

// Testing single bytes works on UTF-8 because bytes of multi-byte characters are never ASCII. A
// no-break space is not matched, so lines do not break there.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

ByteRange TrimTrailingSpaces(std::string_view text, ByteRange range) {
    while (range.end > range.start && IsSpace(text[range.end - 1])) --range.end;
    return range;
}

/// Splits a paragraph at spaces so each line fits `width`, measuring words with the advances of the
/// paragraph shaped as a whole (its clusters count from the paragraph's start).
std::vector<ByteRange> WrapParagraph(std::string_view text, ByteRange paragraph, const ShapedText& shaped,
                                     float width) {
    // One slot per byte: a glyph's whole advance lands on the first byte of its cluster, so glyphs
    // in visual order can be summed in text order. The extra slot takes any cluster at or past the
    // end and keeps the array non-empty.
    std::vector<float> advanceAt(paragraph.end - paragraph.start + 1, 0.0f);
    for (const ShapedGlyph& g : shaped.glyphs)
        advanceAt[std::min<std::size_t>(g.cluster, advanceAt.size() - 1)] += g.xAdvance;

    std::vector<ByteRange> lines;
    ByteRange line{paragraph.start, paragraph.start};
    float lineWidth = 0.0f;
    std::uint32_t pos = paragraph.start;
    while (pos < paragraph.end) {
        // A word and the spaces after it; only the word itself must fit.
        std::uint32_t wordEnd = pos;
        while (wordEnd < paragraph.end && !IsSpace(text[wordEnd])) ++wordEnd;
        std::uint32_t spaceEnd = wordEnd;
        while (spaceEnd < paragraph.end && IsSpace(text[spaceEnd])) ++spaceEnd;
        float wordWidth = 0.0f;
        float spaceWidth = 0.0f;
        for (std::uint32_t i = pos; i < wordEnd; ++i) wordWidth += advanceAt[i - paragraph.start];
        for (std::uint32_t i = wordEnd; i < spaceEnd; ++i) spaceWidth += advanceAt[i - paragraph.start];

        // With width 100, words of 40 and spaces of 10, the second word fits (50 + 40) and the
        // third does not (100 + 40), so a new line starts. The first test keeps an over-wide word
        // from pushing an empty line when it already starts one.
        if (line.end > line.start && lineWidth + wordWidth > width) {
            lines.push_back(TrimTrailingSpaces(text, line));
            line = {pos, pos};
            lineWidth = 0.0f;
        }
        line.end = spaceEnd;
        lineWidth += wordWidth + spaceWidth;
        pos = spaceEnd;
    }
    lines.push_back(TrimTrailingSpaces(text, line));
    return lines;
}

std::vector<PendingLine> BreakLines(std::string_view text, const TextShaper& shaper,
                                    const TextLayoutSettings& settings) {
    std::vector<PendingLine> lines;
    for (const ByteRange& paragraph : SplitParagraphs(text)) {
        const std::string_view paragraphText = text.substr(paragraph.start, paragraph.end - paragraph.start);
        const TextDirection direction =
            settings.direction ? *settings.direction : TextShaper::DetectDirection(paragraphText);
        // Shaped whole first, both to measure the words and to reuse the result when the paragraph
        // fits.
        ShapedText whole = shaper.Shape(paragraphText, settings.pixelSize, direction);
        if (!settings.wordWrap || settings.boxWidth <= 0.0f || whole.width <= settings.boxWidth) {
            lines.push_back({paragraph, std::move(whole)});
            continue;
        }
        for (const ByteRange& range : WrapParagraph(text, paragraph, whole, settings.boxWidth)) {
            const std::string_view lineText = text.substr(range.start, range.end - range.start);
            // Shaped again because joining, ligatures and reordering depend on where the line
            // ends. The paragraph's direction is passed on, since a wrapped line holding only
            // Latin words in a Persian paragraph would otherwise be detected as left to right.
            lines.push_back({range, shaper.Shape(lineText, settings.pixelSize, direction)});
        }
    }
    return lines;
}

void PlaceGlyphs(const ShapedText& shaped, const LaidOutLine& line, int pixelSize, GlyphAtlas& atlas,
                 std::vector<GlyphQuad>& quads) {
    float pen = line.x;
    for (const ShapedGlyph& g : shaped.glyphs) {
        const AtlasGlyph* placed = atlas.Get(*g.font, g.glyphId, pixelSize);
        if (placed && placed->width > 0 && placed->height > 0) {
            GlyphQuad quad;
            // Only the drawn position is rounded, never the pen, so errors do not add up: advances
            // of 7.4 draw at 7, 15 and 22.
            quad.left = std::round(pen + g.xOffset) + static_cast<float>(placed->bearingX);
            quad.top = std::round(line.baseline + g.yOffset) + static_cast<float>(placed->bearingY);
            quad.right = quad.left + static_cast<float>(placed->width);
            quad.bottom = quad.top - static_cast<float>(placed->height);
            quad.uvLeft = placed->uvLeft;
            quad.uvTop = placed->uvTop;
            quad.uvRight = placed->uvRight;
            quad.uvBottom = placed->uvBottom;
            quad.page = placed->page;
            quad.cluster = g.cluster + line.start;
            quads.push_back(quad);
        }
        // Runs for skipped glyphs too, since a space has no bitmap but still moves the pen.
        pen += g.xAdvance;
    }
}

}  // namespace

TextLayoutResult TextLayout::Build(std::string_view text, const TextShaper& shaper, GlyphAtlas& atlas,
                                   const TextLayoutSettings& settings) {
    TextLayoutResult result;
    FontMetrics metrics = shaper.Primary()->Metrics(settings.pixelSize);
    if (shaper.Fallback()) {
        const FontMetrics fallback = shaper.Fallback()->Metrics(settings.pixelSize);
        metrics.ascender = std::max(metrics.ascender, fallback.ascender);
        // The descender is negative below the baseline, so the minimum reaches furthest down.
        metrics.descender = std::min(metrics.descender, fallback.descender);
        metrics.lineHeight = std::max(metrics.lineHeight, fallback.lineHeight);
    }
    result.ascender = metrics.ascender;
    result.descender = metrics.descender;
    result.lineAdvance = metrics.lineHeight * settings.lineSpacing;
    if (text.empty()) return result;

    std::vector<PendingLine> lines = BreakLines(text, shaper, settings);
    const float blockHeight =
        metrics.ascender - metrics.descender + static_cast<float>(lines.size() - 1) * result.lineAdvance;
    const int row = AnchorRow(settings.anchor);
    // The y of the block's upper edge, measured from the box's bottom. For a block of 56 in a box
    // of 100 it is 100, 78 or 56; the middle case leaves 22 above and below.
    const float top = row == 0   ? settings.boxHeight
                      : row == 1 ? (settings.boxHeight + blockHeight) * 0.5f
                                 : blockHeight;
    const int column = AnchorColumn(settings.anchor);

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ShapedText& shaped = lines[i].shaped;
        LaidOutLine line;
        line.width = shaped.width;
        line.direction = shaped.direction;
        line.start = lines[i].range.start;
        line.end = lines[i].range.end;
        // Whole pixels for the pen start and baseline keep glyph bitmaps sharp.
        line.baseline = std::round(top - metrics.ascender - static_cast<float>(i) * result.lineAdvance);
        // A line wider than the box gets a negative start: 120 in a box of 100 begins at -10 when
        // centered and at -20 when right-aligned, so it overflows on both sides or on the left.
        line.x = std::round(column == 0   ? 0.0f
                            : column == 1 ? (settings.boxWidth - shaped.width) * 0.5f
                                          : settings.boxWidth - shaped.width);
        PlaceGlyphs(shaped, line, settings.pixelSize, atlas, result.quads);
        result.lines.push_back(line);
    }
    return result;
}

}  // namespace marbo
