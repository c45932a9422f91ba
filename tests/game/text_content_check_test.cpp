// The text checks of the content check: ids against the five sheets, and labels measured in every
// language at the reference canvas, on a small content folder of their own.
#include "game/text/text_content_check.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/content.h"
#include "engine/text/localization.h"
#include "tests/support/game_test.h"
#include "tests/support/temp_content_dir.h"

namespace marbo::game::test {
namespace {

// Builds a content folder with one oddity planted per sheet: DE has a long title, FR an id no
// scene uses, ES a skin name, and FA lacks "OK". EN stays plain. Each test then runs the checks on
// that folder and looks for the messages those oddities should or should not cause.
class TextContentCheckTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        const char* sheets[][2] = {
            {"EN", "latin"}, {"ES", "latin"}, {"FR", "latin"}, {"DE", "latin"}, {"FA", "persian"}};
        for (const auto& [code, font] : sheets) {
            const std::string de = std::string(code) == "DE" ? "EINSTELLUNGEN UND MEHR" : "MENU";
            const std::string extra = std::string(code) == "FR" ? R"(, "ORPHAN": "x")" : "";
            const std::string skin = std::string(code) == "ES" ? R"(, "SKIN_RUBY": "RUBÍ")" : "";
            const std::string missing = std::string(code) == "FA" ? "" : R"(, "OK": "OK")";
            // Despite its name, `missing` holds the "OK" entry and is empty for FA. For EN the
            // strings come out as LANGUAGE_ALLIGNMENT "LTR", TITLE "MENU" and OK "OK".
            std::string body = R"({"font": ")" + std::string(font) +
                               R"(", "strings": {"LANGUAGE_ALLIGNMENT": "LTR", "TITLE": ")" + de + "\"" +
                               missing + extra + skin + "}}";
            dir.Write("strings/" + std::string(code) + ".json", body);
        }
        // A 300 x 80 label at size 40 holds "MENU" but not the German words on one line.
        dir.Write("scenes/Menu.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
          "children": [
            {"name": "Title", "components": [
              {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [300, 80]},
              {"type": "Text", "fontSize": 40, "wordWrap": false, "alignment": "MiddleCenter"},
              {"type": "LocalizedText", "textId": "TITLE"}]},
            {"name": "Ok", "components": [
              {"type": "RectTransform", "sizeDelta": [300, 80]}, {"type": "Text", "fontSize": 40},
              {"type": "LocalizedText", "textId": "OK"}]}]}]})");
        dir.Write("build.json", R"({"scenes": ["Menu"]})");
        // Load returns its problems as text. Each becomes a test failure, so a mistake in the
        // folder shows up here and not as a puzzling check result.
        for (const std::string& p : Content::Get().Load(dir.path())) ADD_FAILURE() << p;
        ASSERT_TRUE(Localization::Load(dir.path()).empty());
    }
    void TearDown() override {
        // Content is reached through a shared accessor, so it is emptied before the next test
        // loads its own folder.
        Content::Get().Clear();
        GameTest::TearDown();
    }
    // Matches a fragment within a line, so a test pins only the part of the message it cares
    // about.
    static bool Has(const std::vector<std::string>& lines, const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != l.npos; });
    }
    marbo::test::TempContentDir dir{"textcheck"};
};

TEST_F(TextContentCheckTest, IdsMissingFromASheetAndIdsNobodyUsesAreReported) {
    // The list comes back sorted: the scene names "TITLE" before "OK". It holds only ids found in
    // content, without those the code reads.
    EXPECT_EQ(TextIdsUsedByContent(dir.path()), (std::vector<std::string>{"OK", "TITLE"}));
    const std::vector<std::string> problems = CheckTextIds(dir.path());
    EXPECT_TRUE(Has(problems, "strings/FA.json: no text \"OK\"")) << testing::PrintToString(problems);
    EXPECT_TRUE(Has(problems, "strings/FR.json: \"ORPHAN\" is used by no scene and no code"));
    // No sheet defines this id and no scene names it, so the report can only come from the ids
    // that the code reads.
    EXPECT_TRUE(Has(problems, "no text \"NAME_TAKEN\"")) << "the ids the code reads count as used";
    EXPECT_FALSE(Has(problems, "SKIN_RUBY")) << "skin names are built by the shop";
    // It stands in each sheet and no scene uses it, yet it must not be reported as unused.
    EXPECT_FALSE(Has(problems, "LANGUAGE_ALLIGNMENT"));
}

TEST_F(TextContentCheckTest, ALabelTooWideInOneLanguageIsReportedWithTheSizeThatFits) {
    const std::vector<std::string> problems = CheckLabelsFit();
    // Exactly one problem also means that the "OK" text FA lacks is not reported here; the id
    // check covers that.
    ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("Menu: Canvas/Title (DE, \"TITLE\"): size 40 leaves its 300 x 80 box"),
              std::string::npos)
        << problems[0];
    const size_t at = problems[0].find("fits at ");
    ASSERT_NE(at, std::string::npos);
    // "fits at " is eight characters long, so the offset lands on the number, and stoi stops at
    // the first character after its digits.
    const int fits = std::stoi(problems[0].substr(at + 8));
    EXPECT_GT(fits, 8);
    // The suggested size has to be below 40, the size that was just found too large.
    EXPECT_LT(fits, 40);
    EXPECT_EQ(Localization::CurrentLanguage(), "EN") << "the check leaves the language as it found it";
}

TEST_F(TextContentCheckTest, ALabelThatFitsAtItsSizeIsMeasuredAgainAsEachTextScaleEnlargesIt) {
    // Lines packed at half their height: the enlarged letters of "MENU" outgrow a 28-high box while
    // the lines still count as fitting, so only the larger text scales show the fault.
    dir.Write("scenes/Tight.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Packed", "components": [
          {"type": "RectTransform", "sizeDelta": [600, 28]},
          {"type": "Text", "fontSize": 30, "lineSpacing": 0.5, "wordWrap": false, "alignment": "MiddleCenter"},
          {"type": "LocalizedText", "textId": "OK"}]}]}]})");
    // Replaces the scene list, so the German title in Menu adds no problem of its own to this
    // test.
    dir.Write("build.json", R"({"scenes": ["Tight"]})");
    // SetUp has already loaded the folder, so content is emptied and read again. The sheets did
    // not change, so Localization is not reloaded.
    Content::Get().Clear();
    for (const std::string& p : Content::Get().Load(dir.path())) ADD_FAILURE() << p;
    const std::vector<std::string> problems = CheckLabelsFit();
    // A label too big at its own size is reported with "size", an enlarged one with "at 150 % text
    // scale", so this fragment rules out only the first kind.
    EXPECT_FALSE(Has(problems, "Packed (EN, \"OK\"): size")) << "it fits at its own size";
    EXPECT_TRUE(
        Has(problems, "Tight: Canvas/Packed (EN, \"OK\"): at 150 % text scale it leaves its 600 x 28 box"))
        << testing::PrintToString(problems);
}

}  // namespace
}  // namespace marbo::game::test
