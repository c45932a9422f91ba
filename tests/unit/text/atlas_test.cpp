/*
 * Checks GlyphAtlas, which draws glyphs on demand into square pages and hands out pointers to
 * cached entries. The fixture supplies the fonts and turns characters into glyph indices, since
 * the atlas is asked by face, index and pixel size. The tests follow a glyph from the cache to its
 * place on a page, its clear border and its texture coordinates, and then to glyphs that have no
 * pixels or cannot fit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/glyph_atlas.h"
#include "text_fonts.h"
#include "tests/support/fresh_state_test.h"

namespace marbo {
namespace {

class AtlasTest : public marbo::test::FreshStateTest {
  protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        ASSERT_TRUE(fonts.latin);
        ASSERT_TRUE(fonts.persian);
    }

    std::uint32_t Glyph(char32_t c) const { return fonts.latin->GlyphIndex(c); }

    test::TextFonts fonts;
};

TEST_F(AtlasTest, RasterisesEachGlyphOnceAndBumpsThePageVersion) {
    GlyphAtlas atlas(256);
    const AtlasGlyph* first = atlas.Get(*fonts.latin, Glyph(U'A'), 24);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(atlas.RasterCount(), 1u);
    ASSERT_EQ(atlas.PageCount(), 1);
    const std::uint64_t version = atlas.Page(0).version;
    EXPECT_GT(version, 0u);

    // The same pointer comes back, so the entry was found and not built again.
    EXPECT_EQ(atlas.Get(*fonts.latin, Glyph(U'A'), 24), first);
    EXPECT_EQ(atlas.RasterCount(), 1u);
    EXPECT_EQ(atlas.Page(0).version, version) << "a cached glyph must not ask for a new upload";

    // Another size or another face is another glyph.
    EXPECT_NE(atlas.Get(*fonts.latin, Glyph(U'A'), 25), first);
    // The index comes from the latin face and may mean another shape in the persian one. That
    // doesn't matter here: the face has to be part of the cache key.
    EXPECT_NE(atlas.Get(*fonts.persian, Glyph(U'A'), 24), first);
    EXPECT_EQ(atlas.RasterCount(), 3u);
    EXPECT_GT(atlas.Page(0).version, version);
}

TEST_F(AtlasTest, BitmapLandsInsideItsRectWithAClearBorder) {
    GlyphAtlas atlas(128);
    const AtlasGlyph* g = atlas.Get(*fonts.latin, Glyph(U'M'), 32);
    ASSERT_NE(g, nullptr);
    ASSERT_GT(g->width, 0);
    const AtlasPage& page = atlas.Page(g->page);
    // Pixels lie row by row, 128 to a row: pixel (5, 2) is at 2 * 128 + 5 = 261.
    const auto at = [&](int x, int y) { return page.pixels[static_cast<std::size_t>(y) * 128 + x]; };
    int covered = 0;
    for (int y = g->y; y < g->y + g->height; ++y)
        for (int x = g->x; x < g->x + g->width; ++x) covered += at(x, y) > 128;
    // A quarter of the box is a low bar for an M, but a blank bitmap or one drawn elsewhere on the
    // page would miss it.
    EXPECT_GT(covered, g->width * g->height / 4);
    // Runs from one pixel left of the glyph to one pixel right of it, so both upper corners are
    // included. A clear border keeps filtered sampling from picking up a neighbour.
    for (int x = g->x - 1; x <= g->x + g->width; ++x) EXPECT_EQ(at(x, g->y - 1), 0) << "row above, x " << x;
    for (int y = g->y; y < g->y + g->height; ++y) EXPECT_EQ(at(g->x - 1, y), 0) << "column left, y " << y;

    // Texture coordinates are pixel positions divided by the page side: x = 32 gives 32 / 128 =
    // 0.25.
    EXPECT_FLOAT_EQ(g->uvLeft, g->x / 128.0f);
    EXPECT_FLOAT_EQ(g->uvTop, g->y / 128.0f);
    EXPECT_FLOAT_EQ(g->uvRight, (g->x + g->width) / 128.0f);
    EXPECT_FLOAT_EQ(g->uvBottom, (g->y + g->height) / 128.0f);
    EXPECT_GT(g->bearingY, 0) << "a capital rises above the baseline";
}

TEST_F(AtlasTest, FullPagesOpenNewOnesWithoutOverlap) {
    GlyphAtlas atlas(64);
    // Holds pointers from earlier calls, so entries must keep their address while the atlas grows
    // and opens pages.
    std::vector<const AtlasGlyph*> placed;
    for (char32_t c : std::u32string(U"ABCDEFGHIJKLMNOP")) {
        const AtlasGlyph* g = atlas.Get(*fonts.latin, Glyph(c), 28);
        ASSERT_NE(g, nullptr);
        EXPECT_GE(g->x, 1);
        EXPECT_GE(g->y, 1);
        // With the lower bound of 1 this leaves a free pixel along each edge of the 64 pixel page.
        EXPECT_LE(g->x + g->width, 63);
        EXPECT_LE(g->y + g->height, 63);
        for (const AtlasGlyph* other : placed) {
            if (other->page != g->page) continue;
            // Two boxes are apart when one ends at or before the start of the other on either
            // axis. One at x 10 with width 20 and another at x 30 touch, and that counts as apart.
            const bool apart = g->x >= other->x + other->width || other->x >= g->x + g->width ||
                               g->y >= other->y + other->height || other->y >= g->y + g->height;
            EXPECT_TRUE(apart);
        }
        placed.push_back(g);
    }
    EXPECT_GT(atlas.PageCount(), 1);
}

TEST_F(AtlasTest, EmptyAndOversizedGlyphs) {
    GlyphAtlas atlas(64);
    const AtlasGlyph* space = atlas.Get(*fonts.latin, Glyph(U' '), 24);
    // A space is a valid entry of zero width, while null means that the glyph cannot be placed.
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->width, 0);
    EXPECT_EQ(atlas.PageCount(), 0) << "nothing to draw, nothing to upload";

    EXPECT_EQ(atlas.Get(*fonts.latin, Glyph(U'W'), 200), nullptr);
    // Read after the first refusal, so the check holds whether or not that attempt was counted.
    const std::size_t tries = atlas.RasterCount();
    EXPECT_EQ(atlas.Get(*fonts.latin, Glyph(U'W'), 200), nullptr);
    EXPECT_EQ(atlas.RasterCount(), tries) << "a glyph that cannot fit is not rasterised again";
}

}  // namespace
}  // namespace marbo
