#include <gtest/gtest.h>

#include <string>

#include "engine/text/text_shaper.h"
#include "engine/text/utf8.h"
#include "text_fonts.h"
#include "tests/support/fresh_state_test.h"

namespace marbo {
namespace {

class ShaperTest : public marbo::test::FreshStateTest {
  protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        ASSERT_TRUE(fonts.persian) << "Persian font missing (fonts-noto-core)";
        ASSERT_TRUE(fonts.latin) << "Latin font missing (fonts-dejavu-core)";
    }

    /// The code point whose bytes start at `offset` in `text`.
    static char32_t CharAt(std::string_view text, std::uint32_t offset) {
        for (const Utf8CodePoint& c : DecodeUtf8(text))
            if (c.offset == offset) return c.codePoint;
        return 0;
    }

    /// The glyph a letter gets when shaped on its own: its isolated form.
    std::uint32_t IsolatedGlyph(char32_t letter) const {
        ShapedText alone = shaper.Shape(EncodeUtf8(letter), kSize);
        return alone.glyphs.size() == 1 ? alone.glyphs[0].glyphId : 0;
    }

    test::TextFonts fonts;
    TextShaper shaper{fonts.persian, fonts.latin};
    static constexpr int kSize = 32;
};

TEST_F(ShaperTest, PersianComesOutJoinedAndRightToLeft) {
    const std::string text = "سلام دنیا";
    const ShapedText shaped = shaper.Shape(text, kSize);
    EXPECT_EQ(shaped.direction, TextDirection::RightToLeft);
    ASSERT_GE(shaped.glyphs.size(), 7u);

    // Visual order runs against logical order: the leftmost glyph shows the last letter.
    for (std::size_t i = 1; i < shaped.glyphs.size(); ++i)
        EXPECT_GT(shaped.glyphs[i - 1].cluster, shaped.glyphs[i].cluster) << "glyph " << i;
    EXPECT_EQ(shaped.glyphs.back().cluster, 0u);

    // Letters that connect to a neighbour take a contextual form; م before ا and د never join
    // forward, so they keep their isolated glyph.
    struct Case {
        char32_t letter;
        bool joined;
    };
    const Case cases[] = {{U'\u0633', true}, {U'\u0644', true}, {U'\u0645', false}, {U'\u062F', false},
                          {U'\u0646', true}, {U'\u06CC', true}, {U'\u0627', true}};
    for (const Case& c : cases) {
        const std::uint32_t isolated = IsolatedGlyph(c.letter);
        ASSERT_NE(isolated, 0u) << std::hex << static_cast<unsigned>(c.letter);
        bool seen = false;
        for (const ShapedGlyph& g : shaped.glyphs) {
            if (CharAt(text, g.cluster) != c.letter) continue;
            seen = true;
            EXPECT_EQ(g.font, fonts.persian.get());
            if (c.joined)
                EXPECT_NE(g.glyphId, isolated)
                    << "U+" << std::hex << static_cast<unsigned>(c.letter) << " not joined";
            else
                EXPECT_EQ(g.glyphId, isolated) << "U+" << std::hex << static_cast<unsigned>(c.letter);
        }
        EXPECT_TRUE(seen) << "U+" << std::hex << static_cast<unsigned>(c.letter);
    }
}

TEST_F(ShaperTest, MixedLineKeepsLatinLeftToRightInTheFallbackFace) {
    const std::string text = "Level 12 مرحله";
    const ShapedText shaped = shaper.Shape(text, kSize);
    EXPECT_EQ(shaped.direction, TextDirection::LeftToRight);
    ASSERT_EQ(shaped.glyphs.size(), 14u);

    for (std::uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(shaped.glyphs[i].cluster, i) << "\"Level\" in reading order";
        EXPECT_EQ(shaped.glyphs[i].font, fonts.latin.get());
        EXPECT_NE(shaped.glyphs[i].glyphId, 0u);
    }
    EXPECT_LT(shaped.glyphs[6].cluster, shaped.glyphs[7].cluster) << "digits read left to right";
    // The Persian word comes last on screen, its letters right to left, in the Persian face.
    for (std::size_t i = 9; i < shaped.glyphs.size(); ++i) {
        EXPECT_EQ(shaped.glyphs[i].font, fonts.persian.get());
        if (i > 9) {
            EXPECT_GT(shaped.glyphs[i - 1].cluster, shaped.glyphs[i].cluster);
        }
    }
    EXPECT_EQ(shaped.glyphs.back().cluster, 9u);

    // Without a fallback the Persian face has nothing to show for Latin letters.
    const ShapedText bare = TextShaper(fonts.persian).Shape(text, kSize);
    EXPECT_EQ(bare.glyphs.front().glyphId, 0u);
}

TEST_F(ShaperTest, NumbersAndBracketsInsideRightToLeftText) {
    // A number in a Persian line still reads left to right, at the left end.
    const std::string level = "مرحله 12";
    const ShapedText shaped = shaper.Shape(level, kSize);
    EXPECT_EQ(shaped.direction, TextDirection::RightToLeft);
    ASSERT_GE(shaped.glyphs.size(), 2u);
    EXPECT_EQ(CharAt(level, shaped.glyphs[0].cluster), U'1');
    EXPECT_EQ(CharAt(level, shaped.glyphs[1].cluster), U'2');

    // The closing bracket ends up leftmost and is drawn mirrored, i.e. as "(".
    const std::string bracketed = "(سلام)";
    const ShapedText brackets = shaper.Shape(bracketed, kSize);
    ASSERT_FALSE(brackets.glyphs.empty());
    EXPECT_EQ(CharAt(bracketed, brackets.glyphs.front().cluster), U')');
    EXPECT_EQ(brackets.glyphs.front().glyphId, fonts.latin->GlyphIndex(U'('));
}

TEST_F(ShaperTest, LatinPhraseStaysInOneFace) {
    const ShapedText shaped = shaper.Shape("Level 12!", kSize);
    for (const ShapedGlyph& g : shaped.glyphs)
        EXPECT_EQ(g.font, fonts.latin.get()) << "cluster " << g.cluster;
}

TEST_F(ShaperTest, ForcedDirectionAndPixelSize) {
    const ShapedText small = shaper.Shape("Level", kSize, TextDirection::RightToLeft);
    EXPECT_EQ(small.direction, TextDirection::RightToLeft);
    ASSERT_EQ(small.glyphs.size(), 5u);
    EXPECT_EQ(small.glyphs.front().cluster, 0u)
        << "a Latin run stays left to right in a right-to-left paragraph";

    const ShapedText large = shaper.Shape("Level", kSize * 2);
    EXPECT_NEAR(large.width, 2.0f * small.width, 0.05f * large.width);
}

TEST_F(ShaperTest, EmptyAndIllFormedInput) {
    const ShapedText empty = shaper.Shape("", kSize);
    EXPECT_TRUE(empty.glyphs.empty());
    EXPECT_EQ(empty.direction, TextDirection::LeftToRight);

    const ShapedText broken = shaper.Shape(
        "ab\xFF"
        "cd",
        kSize);
    ASSERT_EQ(broken.glyphs.size(), 5u);
    for (std::uint32_t i = 0; i < 5; ++i) EXPECT_EQ(broken.glyphs[i].cluster, i);
}

}  // namespace
}  // namespace marbo
