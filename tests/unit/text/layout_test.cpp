/*
 * Checks TextLayout::Build, which turns a text into lines and glyph quads within a box whose
 * origin is the lower left corner, with y pointing up. A shaper supplies the glyphs, the atlas
 * their bitmaps and texture coordinates, and the settings made by Box the size, anchor and
 * wrapping. Each line carries x, width and baseline, and the tests measure the quads and the text
 * block against these. A tolerance of 0.51 leaves room for a shift of half a pixel.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/text_layout.h"
#include "text_fonts.h"
#include "tests/support/fresh_state_test.h"

namespace marbo {
namespace {

class LayoutTest : public marbo::test::FreshStateTest {
  protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        ASSERT_TRUE(fonts.persian);
        ASSERT_TRUE(fonts.latin);
    }

    TextLayoutSettings Box(TextAnchor anchor) const {
        TextLayoutSettings s;
        s.boxWidth = kWidth;
        s.boxHeight = kHeight;
        s.pixelSize = 32;
        s.anchor = anchor;
        return s;
    }

    static constexpr float kWidth = 300.0f;
    static constexpr float kHeight = 200.0f;
    // Stands before the shapers, because members are built in declaration order and the shapers
    // take their fonts from it.
    test::TextFonts fonts;
    TextShaper latin{fonts.latin};
    TextShaper persian{fonts.persian, fonts.latin};
    // Shared by all layouts of one test, so a glyph used by two of them can come from the cache.
    GlyphAtlas atlas{512};
};

TEST_F(LayoutTest, NineAnchorsPlaceTheLineBoxInTheBox) {
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left edge at 0, 1 centred, 2 right edge at the box width
        int row;     // 0 top at the box top, 1 centred, 2 bottom at 0
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0},  {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2},  {TextAnchor::LowerRight, 2, 2},
    };
    for (const Case& c : cases) {
        // The nine anchors run through the same checks, so a failure message needs the anchor to
        // be of use.
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const TextLayoutResult r = TextLayout::Build("Hi", latin, atlas, Box(c.anchor));
        ASSERT_EQ(r.lines.size(), 1u);
        ASSERT_EQ(r.quads.size(), 2u);
        const LaidOutLine& line = r.lines[0];
        const float left = line.x;
        const float right = line.x + line.width;
        const float top = line.baseline + r.ascender;
        // The descender is negative, so adding it goes below the baseline. The line box is then
        // ascender minus descender high.
        const float bottom = line.baseline + r.descender;
        const float expectedLeft = c.column == 0   ? 0.0f
                                   : c.column == 1 ? (kWidth - line.width) / 2
                                                   : kWidth - line.width;
        // The difference of top and bottom is the height of the line box. At a height of 40 in the
        // 200 high box, the rows put the top at 200, 120 and 40.
        const float expectedTop = c.row == 0   ? kHeight
                                  : c.row == 1 ? (kHeight + top - bottom) / 2
                                               : top - bottom;
        EXPECT_NEAR(left, expectedLeft, 0.51f);
        EXPECT_NEAR(top, expectedTop, 0.51f);
        EXPECT_GE(left, -0.5f);
        EXPECT_LE(right, kWidth + 0.5f);
        EXPECT_GE(bottom, -0.5f);
        EXPECT_LE(top, kHeight + 0.5f);
        for (const GlyphQuad& q : r.quads) {
            // The ink of a glyph may reach a little past the line box, so quads get a margin of 2
            // pixels sideways and 1 pixel up and down.
            EXPECT_GE(q.left, left - 2.0f);
            EXPECT_LE(q.right, right + 2.0f);
            EXPECT_GE(q.bottom, bottom - 1.0f);
            EXPECT_LE(q.top, top + 1.0f);
            EXPECT_GT(q.top, q.bottom) << "y up: the top edge is above the bottom edge";
        }
    }
}

TEST_F(LayoutTest, QuadsMatchTheirAtlasGlyphs) {
    const TextLayoutResult r = TextLayout::Build("H", latin, atlas, Box(TextAnchor::LowerLeft));
    ASSERT_EQ(r.quads.size(), 1u);
    // Asks for the same face, index and size (32, as set in Box) that the layout used, so this is
    // the entry the quad was made from.
    const AtlasGlyph* h = atlas.Get(*fonts.latin, fonts.latin->GlyphIndex(U'H'), 32);
    ASSERT_NE(h, nullptr);
    const GlyphQuad& q = r.quads[0];
    EXPECT_FLOAT_EQ(q.left, r.lines[0].x + static_cast<float>(h->bearingX));
    // The vertical bearing runs from the baseline up to the top of the bitmap: a baseline at 10
    // and a bearing of 23 put the top edge at 33. The bottom edge follows from the bitmap height.
    EXPECT_FLOAT_EQ(q.top, r.lines[0].baseline + static_cast<float>(h->bearingY));
    EXPECT_FLOAT_EQ(q.right - q.left, static_cast<float>(h->width));
    EXPECT_FLOAT_EQ(q.top - q.bottom, static_cast<float>(h->height));
    EXPECT_FLOAT_EQ(q.uvLeft, h->uvLeft);
    // Layout y grows upward while atlas rows count downward, so the edge with the larger y carries
    // the smaller texture coordinate.
    EXPECT_FLOAT_EQ(q.uvTop, h->uvTop);
    EXPECT_FLOAT_EQ(q.uvRight, h->uvRight);
    EXPECT_FLOAT_EQ(q.uvBottom, h->uvBottom);
    EXPECT_EQ(q.page, h->page);
    // "H" sits on the baseline: its bitmap bottom is the baseline.
    EXPECT_NEAR(q.bottom, r.lines[0].baseline, 1.0f);
}

TEST_F(LayoutTest, LineBreaksStackDownwardsAndBlocksAlignAsAWhole) {
    const TextLayoutResult upper = TextLayout::Build("one\n\ntwo", latin, atlas, Box(TextAnchor::UpperLeft));
    ASSERT_EQ(upper.lines.size(), 3u) << "an empty line keeps its place";
    // The empty line in the middle takes a full advance, so the first and last baselines are two
    // advances apart.
    EXPECT_NEAR(upper.lines[0].baseline - upper.lines[2].baseline, 2 * upper.lineAdvance, 1.0f);
    EXPECT_EQ(upper.lines[1].width, 0.0f);

    const TextLayoutResult lower =
        TextLayout::Build("one\r\ntwo", latin, atlas, Box(TextAnchor::LowerCenter));
    ASSERT_EQ(lower.lines.size(), 2u);
    EXPECT_NEAR(lower.lines[1].baseline + lower.descender, 0.0f, 0.51f)
        << "last line rests on the box bottom";
    // The end offset is exclusive. The letters of "one" are bytes 0 to 2, and offset 3 is the
    // carriage return itself.
    EXPECT_EQ(lower.lines[0].end, 3u) << "the carriage return is not part of the line";

    const TextLayoutResult middle = TextLayout::Build("one\ntwo", latin, atlas, Box(TextAnchor::MiddleLeft));
    const float blockTop = middle.lines[0].baseline + middle.ascender;
    const float blockBottom = middle.lines[1].baseline + middle.descender;
    // A centred block leaves the same gap above and below, so its two edges add up to the box
    // height: a block 80 high spans 60 to 140, and 60 + 140 = 200.
    EXPECT_NEAR(blockTop + blockBottom, kHeight, 1.0f);
}

TEST_F(LayoutTest, WordWrapKeepsLinesInsideTheBox) {
    TextLayoutSettings s = Box(TextAnchor::UpperLeft);
    s.wordWrap = true;
    s.boxWidth = 160.0f;
    const std::string text = "alpha beta gamma delta epsilon";
    const TextLayoutResult r = TextLayout::Build(text, latin, atlas, s);
    ASSERT_GE(r.lines.size(), 3u);
    std::string rejoined;
    for (const LaidOutLine& line : r.lines) {
        EXPECT_LE(line.width, s.boxWidth);
        // Line bounds are byte offsets into the source text, with the end exclusive.
        const std::string part = text.substr(line.start, line.end - line.start);
        EXPECT_NE(part.front(), ' ');
        EXPECT_NE(part.back(), ' ');
        // The space at a break belongs to neither line, so one is put back between the parts.
        // Equality with the source then shows that no word was lost, doubled or moved.
        rejoined += (rejoined.empty() ? "" : " ") + part;
    }
    EXPECT_EQ(rejoined, text);

    // A word longer than the box gets a line of its own instead of being cut.
    s.boxWidth = 40.0f;
    const TextLayoutResult narrow = TextLayout::Build("a extraordinary b", latin, atlas, s);
    // The long word shares its line with neither "a" nor "b".
    ASSERT_EQ(narrow.lines.size(), 3u);
    EXPECT_GT(narrow.lines[1].width, s.boxWidth);
}

TEST_F(LayoutTest, PersianWrapsRightToLeft) {
    TextLayoutSettings s = Box(TextAnchor::UpperRight);
    s.wordWrap = true;
    s.boxWidth = 120.0f;
    const std::string text = "سلام دنیا سلام دنیا";
    const TextLayoutResult r = TextLayout::Build(text, persian, atlas, s);
    ASSERT_GE(r.lines.size(), 2u);
    // Wrapping has to go by reading order. If words were taken from the left of the drawn line,
    // the last ones would end up on the first line.
    EXPECT_EQ(r.lines[0].start, 0u) << "the first line holds the first words";
    for (const LaidOutLine& line : r.lines) {
        EXPECT_EQ(line.direction, TextDirection::RightToLeft);
        // With a right anchor, lines of different widths all end at the right edge of the box,
        // here 120.
        EXPECT_NEAR(line.x + line.width, s.boxWidth, 0.51f);
    }
    // The first letter of the text is the rightmost glyph of the first line.
    float rightmost = -1e9f;
    // The text is 35 bytes long, so 99 cannot be an offset in it, and the check below fails if no
    // quad matches.
    std::uint32_t rightmostCluster = 99;
    // A quad counts as part of the first line when it overlaps the band from that line's baseline
    // up to its ascender. Among those, the one reaching furthest right wins.
    for (const GlyphQuad& q : r.quads)
        if (q.top > r.lines[0].baseline && q.bottom < r.lines[0].baseline + r.ascender && q.right > rightmost)
            rightmost = q.right, rightmostCluster = q.cluster;
    EXPECT_EQ(rightmostCluster, 0u);
}

// A wholly empty text gives no line at all, unlike the empty line between two breaks, which is
// kept. The line advance is still reported, since it doesn't depend on any glyph.
TEST_F(LayoutTest, EmptyTextHasNoLines) {
    const TextLayoutResult r = TextLayout::Build("", latin, atlas, Box(TextAnchor::MiddleCenter));
    EXPECT_TRUE(r.lines.empty());
    EXPECT_TRUE(r.quads.empty());
    EXPECT_GT(r.lineAdvance, 0.0f);
}

}  // namespace
}  // namespace marbo
