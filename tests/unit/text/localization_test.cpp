/*
 * Checks Localization, the process-wide store that loads one JSON sheet per language from a
 * "strings" folder and answers text and font lookups for the current language. The fixture writes
 * a full set of valid sheets, and a test changes or removes one before calling Load. Broken sheets
 * come back from Load as a list of errors, while bad keys and language codes show up as warnings
 * in the captured log. Because the state is global, the fixture resets it before and after each
 * test.
 */
#include "engine/text/localization.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/text/font_registry.h"
#include "tests/support/fresh_state_test.h"

namespace marbo {
namespace {

/// A content folder of its own with a sheet per language, rewritten for every test.
class LocalizationTest : public marbo::test::FreshStateTest {
  protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        Localization::Reset();
        Log::SetQuiet(true);
        Log::BeginCapture();
        dir =
            std::filesystem::path(::testing::TempDir()) /
            ("marbo_strings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder name depends only on the test name, so an earlier run may have left sheets
        // here.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "strings");
        // Every language needs a sheet, since Load reports a missing one as an error. The text
        // names its language, so EN answers "hello EN" and a lookup in the wrong sheet is noticed.
        // The FA sheet written here is replaced right after the loop.
        for (std::string_view code : Localization::kLanguages)
            WriteSheet(code,
                       R"({"font": "latin", "strings": {"greeting": "hello )" + std::string(code) + R"("}})");
        WriteSheet("FA",
                   R"({"font": "persian", "strings": {"greeting": "سلام", "LANGUAGE_ALLIGNMENT": "RTL"}})");
    }

    void TearDown() override {
        Log::EndCapture();
        Log::SetQuiet(false);
        Localization::Reset();
        std::filesystem::remove_all(dir);
    }

    // Opening the file truncates it, so a second call for a language replaces its sheet. The
    // temporary stream is closed when the statement ends, so a following Load reads the whole
    // text.
    void WriteSheet(std::string_view code, const std::string& json) const {
        std::ofstream(dir / "strings" / (std::string(code) + ".json"), std::ios::binary) << json;
    }

    static int Warnings() {
        int n = 0;
        // The comparison adds 1 for a warning and 0 for a line of another level.
        for (const LogLine& line : Log::Captured()) n += line.level == LogLevel::Warning;
        return n;
    }

    std::filesystem::path dir;
};

TEST_F(LocalizationTest, GetsTextOfTheCurrentLanguage) {
    // An empty result means that no sheet had a problem.
    ASSERT_TRUE(Localization::Load(dir).empty());
    EXPECT_EQ(Localization::CurrentLanguage(), "EN");
    EXPECT_EQ(Localization::GetText("greeting"), "hello EN");
    ASSERT_TRUE(Localization::SetCurrentLanguage("FA"));
    EXPECT_EQ(Localization::GetText("greeting"), "سلام");
    EXPECT_EQ(Localization::GetText("LANGUAGE_ALLIGNMENT"), "RTL");
}

TEST_F(LocalizationTest, MissingKeyReturnsTheKeyAndWarnsOnce) {
    ASSERT_TRUE(Localization::Load(dir).empty());
    EXPECT_EQ(Localization::GetText("no_such_key"), "no_such_key");
    EXPECT_EQ(Localization::GetText("no_such_key"), "no_such_key");
    EXPECT_FALSE(Localization::HasText("no_such_key"));
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Localization: missing text 'no_such_key' in EN"));
}

TEST_F(LocalizationTest, SwitchNotifiesAfterTheLanguageChanged) {
    ASSERT_TRUE(Localization::Load(dir).empty());
    std::vector<std::string> seen;
    // The handler asks for the current language itself. If it were called before the switch, the
    // list would hold EN and DE instead of DE and FA. It captures a local by reference, so no
    // switch may reach it once the test body has ended.
    Localization::SetChangeHandler([&] { seen.push_back(Localization::CurrentLanguage()); });

    EXPECT_TRUE(Localization::SetCurrentLanguage("DE"));
    // Choosing the current language again succeeds but must not call the handler.
    EXPECT_TRUE(Localization::SetCurrentLanguage("DE"));
    EXPECT_TRUE(Localization::SetCurrentLanguage("FA"));
    EXPECT_EQ(seen, (std::vector<std::string>{"DE", "FA"}))
        << "switching to the current language changes nothing";
}

TEST_F(LocalizationTest, RefusesUnknownOrUnloadedLanguages) {
    std::filesystem::remove(dir / "strings" / "ES.json");
    const std::vector<SheetError> errors = Localization::Load(dir);
    // The missing file costs only its own language; the other sheets give no error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file.filename(), "ES.json");
    int calls = 0;
    Localization::SetChangeHandler([&] { ++calls; });

    // The codes fail for different reasons: "XX" is unknown, "en" shows that case matters, and
    // "ES" is a known code whose sheet was not loaded.
    for (std::string_view code : {"XX", "en", "", "ES"}) {
        EXPECT_FALSE(Localization::SetCurrentLanguage(code)) << code;
        EXPECT_EQ(Localization::CurrentLanguage(), "EN");
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Localization: unknown language code 'XX'"));
    EXPECT_FALSE(Localization::SetDefaultLanguage("JP"));
}

TEST_F(LocalizationTest, RemembersTheLanguageThroughThePersistenceHook) {
    std::string stored;
    // The first function reads the remembered code and the second one stores it. The hook has to
    // be in place before Load, because Load picks the language to start with.
    Localization::SetPersistence({[&] { return stored; }, [&](const std::string& code) { stored = code; }});
    ASSERT_TRUE(Localization::Load(dir).empty());
    EXPECT_EQ(Localization::CurrentLanguage(), "EN") << "nothing remembered: the default language";

    Localization::SetCurrentLanguage("FR");
    EXPECT_EQ(stored, "FR");

    // The next run starts where the last one left off, without a change notification.
    int calls = 0;
    // Installed after the switch to FR, so the count covers only what the second Load does.
    Localization::SetChangeHandler([&] { ++calls; });
    ASSERT_TRUE(Localization::Load(dir).empty());
    EXPECT_EQ(Localization::CurrentLanguage(), "FR");
    EXPECT_EQ(calls, 0);

    // A remembered value that is no language falls back to the configured default.
    stored = "Klingon";
    // The new default is set before Load, which uses it once the stored code turns out to be no
    // language.
    ASSERT_TRUE(Localization::SetDefaultLanguage("FA"));
    Localization::Load(dir);
    EXPECT_EQ(Localization::CurrentLanguage(), "FA");
}

TEST_F(LocalizationTest, FontAssetFollowsTheLanguage) {
    // The font field is optional: this sheet loads without an error.
    WriteSheet("DE", R"({"strings": {}})");
    ASSERT_TRUE(Localization::Load(dir).empty());
    // Both sides are the same shared object, so the sheet names a font of the registry and doesn't
    // load a copy.
    EXPECT_EQ(Localization::GetAsset("font"), FontRegistry::Get("latin"));
    Localization::SetCurrentLanguage("FA");
    ASSERT_NE(Localization::GetAsset("font"), nullptr);
    EXPECT_EQ(Localization::GetAsset("font"), FontRegistry::Get("persian"));
    EXPECT_EQ(Localization::GetAsset("music"), nullptr);
    Localization::SetCurrentLanguage("DE");
    // The language before was FA, so a leftover font would be the persian one. Null means that the
    // sheet asks for none.
    EXPECT_EQ(Localization::GetAsset("font"), nullptr) << "a sheet without a font keeps the widget's font";
}

TEST_F(LocalizationTest, MalformedSheetsReportFileAndReason) {
    struct Case {
        const char* json;
        const char* message;  // part of the expected message
    };
    // Each sheet is broken in one place, so the message can be tied to one rule. The last one is
    // an ordinary literal because a raw one would keep \xFF as four characters instead of one
    // byte.
    const Case cases[] = {
        {R"({"strings": {"a": "b",}})", "parse error at line 1"},
        {R"(["a", "b"])", "the sheet must be a JSON object"},
        {R"({"font": "latin"})", "missing field 'strings'"},
        {R"({"strings": {"a": 3}})", "text 'a' must be a string"},
        {R"({"strings": [], "font": "latin"})", "field 'strings' must be an object of texts"},
        {R"({"strings": {}, "font": "comic"})", "unknown font 'comic'"},
        {R"({"strings": {}, "font": 12})", "field 'font' must be a string"},
        {R"({"strings": {}, "fonts": "latin"})", "unknown field 'fonts'"},
        {"{\"strings\": {\"a\": \"\xFF\"}}", "invalid string: ill-formed UTF-8 byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WriteSheet("DE", c.json);
        // Loads run one after another without a reset, and only the DE sheet changes between them,
        // so exactly one error is expected each time.
        const std::vector<SheetError> errors = Localization::Load(dir);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, dir / "strings" / "DE.json");
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
        EXPECT_FALSE(Localization::IsLoaded("DE"));
        EXPECT_TRUE(Localization::IsLoaded("EN")) << "the other sheets stay usable";
    }
}

TEST_F(LocalizationTest, ShippedSheetsLoad) {
    ASSERT_TRUE(Localization::Load(MARBO_CONTENT_DIR).empty());
    for (std::string_view code : Localization::kLanguages) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(Localization::SetCurrentLanguage(code));
        // Every sheet has to define this key, as a missing one would return the key itself and
        // match neither value. Lookups go by the exact spelling, so the key must stay written as
        // it is in the sheets.
        EXPECT_EQ(Localization::GetText("LANGUAGE_ALLIGNMENT"), code == "FA" ? "RTL" : "LTR");
        EXPECT_TRUE(Localization::HasText("MENU_PLAY"));
        // Needs the font files to be installed, not just named in the sheets.
        EXPECT_NE(Localization::GetAsset("font"), nullptr);
    }
    // Checked after the loop, so a warning raised for any of the languages fails the test.
    EXPECT_EQ(Warnings(), 0);
}

}  // namespace
}  // namespace marbo
