/*
 * Checks the way from a logical font name to a loaded face: FindFontFile looks through the font
 * folders, Font::Load opens a file or says why it could not, and FontRegistry joins the two and
 * shares the result. The fixture gives the tests a folder of their own and captures the log, where
 * the registry reports its failures. A separate test covers the UTF-8 decoder and encoder.
 */
#include "engine/text/font.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/log.h"
#include "engine/text/font_paths.h"
#include "engine/text/font_registry.h"
#include "engine/text/utf8.h"
#include "tests/support/fresh_state_test.h"

namespace marbo {
namespace {

class FontTest : public marbo::test::FreshStateTest {
  protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        Log::SetQuiet(true);
        Log::BeginCapture();
        // Each test process has its own folder: ctest runs tests of this binary side by side.
        dir = std::filesystem::path(::testing::TempDir()) / ("marbo_font_dir_" + std::to_string(::getpid()));
        // A folder left behind by an earlier process with the same id would bring its old files
        // along.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The variable and the registry are process-wide. Left as they are, they would point a
        // later test at a folder that is about to be removed, or at the name "gone".
        unsetenv("MARBO_FONT_DIR");
        FontRegistry::Reset();
        Log::EndCapture();
        Log::SetQuiet(false);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(FontTest, LoadsAFontAndReportsBadFiles) {
    const std::optional<std::filesystem::path> dejavu = FindFontFile("DejaVuSans.ttf");
    ASSERT_TRUE(dejavu) << "fonts-dejavu-core is not installed";
    FontLoadResult loaded = Font::Load(*dejavu);
    ASSERT_TRUE(loaded.font) << loaded.error;
    EXPECT_EQ(loaded.font->FamilyName(), "DejaVu Sans");
    EXPECT_TRUE(loaded.font->HasGlyph(U'A'));
    EXPECT_FALSE(loaded.font->HasGlyph(U'\u4E2D')) << "no CJK in DejaVu";
    const FontMetrics m = loaded.font->Metrics(20);
    EXPECT_GT(m.ascender, 0.0f);
    // Heights are measured upward from the baseline, so the part below it is negative.
    EXPECT_LT(m.descender, 0.0f);
    EXPECT_GT(m.lineHeight, 0.0f);
    // An id belongs to the load, not to the file: loading the same path twice gives two ids.
    EXPECT_NE(Font::Load(*dejavu).font->Id(), loaded.font->Id());

    const FontLoadResult missing = Font::Load(dir / "nothing.ttf");
    EXPECT_FALSE(missing.font);
    EXPECT_NE(missing.error.find("font file not found"), std::string::npos) << missing.error;

    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before Load opens it.
    std::ofstream(dir / "fake.ttf") << "this is not a font";
    const FontLoadResult fake = Font::Load(dir / "fake.ttf");
    EXPECT_FALSE(fake.font);
    EXPECT_NE(fake.error.find("not a font file"), std::string::npos) << fake.error;
}

TEST_F(FontTest, FontDirVariableComesFirst) {
    const std::optional<std::filesystem::path> system = FindFontFile("DejaVuSans.ttf");
    ASSERT_TRUE(system);
    // The copy has the same name and content as the system font, so only the returned path can
    // tell which one was found.
    std::filesystem::copy_file(*system, dir / "DejaVuSans.ttf");
    setenv("MARBO_FONT_DIR", dir.c_str(), 1);
    // The lookup at the top of the test ran before the variable was set, so the folder list must
    // not be remembered from that first call.
    EXPECT_EQ(FontSearchDirs().front(), dir);
    EXPECT_EQ(FindFontFile("DejaVuSans.ttf"), dir / "DejaVuSans.ttf");
    EXPECT_EQ(FontRegistry::Resolve("latin"), dir / "DejaVuSans.ttf");

    // Only bare file names are looked up, so a name cannot walk out of the font folders.
    std::ofstream(dir / "secret.txt") << "x";
    // This name really leads to the file, since it goes up from the folder and back into it. The
    // refusal therefore comes from the form of the name and not from a missing file.
    EXPECT_FALSE(FindFontFile("../" + dir.filename().string() + "/secret.txt"));
    // Appending an absolute path with the path operator / replaces the left side, so a plain join
    // would find this file.
    EXPECT_FALSE(FindFontFile(dir.string() + "/secret.txt"));
    // An empty name joined to a folder gives the folder itself, which exists.
    EXPECT_FALSE(FindFontFile(""));
}

TEST_F(FontTest, RegistryResolvesLogicalNames) {
    const std::shared_ptr<Font> persian = FontRegistry::Get("persian");
    ASSERT_TRUE(persian) << "fonts-noto-core is not installed";
    EXPECT_EQ(FontRegistry::Get("persian"), persian) << "loaded once and shared";
    EXPECT_TRUE(persian->HasGlyph(U'\u06CC')) << "Persian yeh";
    EXPECT_EQ(FontRegistry::Fallback(), FontRegistry::Get("latin"));
    // Runs before "gone" is registered below, because that name has no file and would fail here.
    for (const std::string& name : FontRegistry::Names()) EXPECT_TRUE(FontRegistry::Resolve(name)) << name;

    EXPECT_EQ(FontRegistry::Get("comic"), nullptr);
    // The second request must find the failure remembered. Four failed requests in all leave two
    // log lines, one for the unknown name and one for the known name without a file.
    EXPECT_EQ(FontRegistry::Get("comic"), nullptr);
    FontRegistry::Register("gone", {"NoSuchFont.ttf"});
    EXPECT_EQ(FontRegistry::Get("gone"), nullptr);
    EXPECT_EQ(FontRegistry::Get("gone"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "FontRegistry: unknown font name 'comic'"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "FontRegistry: no file found for font 'gone' (looked for NoSuchFont.ttf)"));
    EXPECT_EQ(Log::Captured().size(), 2u) << "each problem is reported once";
}

TEST(Utf8Test, DecodesAndReplacesIllFormedBytes) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // Each byte outside a well-formed sequence gets a U+FFFD of its own, so a bad run yields as
    // many marks as it has bytes. ED A0 80 gives three, and the cut-short E2 82 gives two, not one
    // for the whole beginning.
    const Case cases[] = {
        {"aé\u06CC\U0001F600", U"aé\u06CC\U0001F600"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong "/"
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xE2\x82", U"\uFFFD\uFFFD"},                      // cut short
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
    };
    for (const Case& c : cases) {
        std::u32string decoded;
        std::uint32_t covered = 0;
        for (const Utf8CodePoint& cp : DecodeUtf8(c.text)) {
            // Code points must follow each other without gaps or overlap. The first case has
            // lengths 1, 2, 2 and 4, so its offsets are 0, 1, 3 and 5, and 9 bytes are covered at
            // the end.
            EXPECT_EQ(cp.offset, covered);
            covered += cp.length;
            decoded += cp.codePoint;
        }
        EXPECT_EQ(decoded, c.expected);
        EXPECT_EQ(covered, c.text.size());
    }
    EXPECT_EQ(EncodeUtf8(U'\u06CC'), "\u06CC");
    EXPECT_EQ(EncodeUtf8(U'\U0001F600'), "\U0001F600");
}

}  // namespace
}  // namespace marbo
