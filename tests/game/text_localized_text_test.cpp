// Localized texts: words, face, size and side follow the language, on the shipped menu and on small
// fixtures; the language picker's one choice per visit; the scene-start language components.
#include "engine/ui/text.h"

#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "engine/text/localization.h"
#include "engine/text/shown_number.h"
#include "engine/ui/ui_test_driver.h"
#include "game/hud/move_state_monitor.h"
#include "game/save/diamond_monitor.h"
#include "game/text/farsi_disabeler.h"
#include "game/text/language_select_scene_manager.h"
#include "game/text/language_starter.h"
#include "game/text/localized_text.h"
#include "tests/game/menu_main_fixture.h"

namespace marbo::game::test {
namespace {

// Tests run on the shipped menu or on small objects built by MakeText(). The switch-and-check
// tests mostly run no frame between SetCurrentLanguage() and the expectations, so a text has to
// change inside that call and not on some later frame.
class LocalizedTextTest : public MainMenuTest {
  protected:
    // The current language is static state that outlives a test. Without the return to English,
    // the next test would start in whichever language this one set last, and expectations such as
    // "PLAY" would depend on the order of the tests.
    void TearDown() override {
        Localization::SetCurrentLanguage("EN");
        MainMenuTest::TearDown();
    }
    // Null means either that no object of that name was found or that it has no Text; the two are
    // not told apart, so callers assert on the result before they read it.
    static Text* TextOf(const char* name) {
        GameObject* o = GameObject::Find(name);
        return o ? o->GetComponent<Text>() : nullptr;
    }
    /// A UI text authored left-aligned in bold, localized by `id`.
    LocalizedText* MakeText(const char* id, TextAnchor anchor = TextAnchor::UpperLeft) {
        GameObject* o = GameObject::Create("Fixture");
        Text* t = o->AddComponent<Text>();
        t->text = "authored";
        // The weight matters: the Persian checks expect "latin-bold" to become "persian-bold", so
        // a face without the weight in its name would no longer prove that the weight is kept.
        t->font = "latin-bold";
        t->fontSize = 30;
        t->alignment = anchor;
        auto* l = o->AddComponent<LocalizedText>();
        // The id arrives after AddComponent() has returned. Callers therefore finish setting up
        // the component, flags and sizes included, and run Frames(1) before they switch the
        // language.
        l->textId = id;
        return l;
    }
};

// Follows two texts through the same switches: the caption on the open settings page, and the play
// label on the page that the settings hide.
TEST_F(LocalizedTextTest, SettingsLanguageButtonsChangeTheMenuTextsLive) {
    LoadMenu();
    Text* play = TextOf("PlayButtonLabel");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->text, "PLAY");
    ASSERT_TRUE(ui::Press("SettingsButton"));
    Text* caption = TextOf("LanguageCaption");
    ASSERT_NE(caption, nullptr);
    ASSERT_TRUE(ui::Press("LangDE"));
    EXPECT_EQ(caption->text, "SPRACHE");
    ASSERT_TRUE(ui::Press("LangES"));
    EXPECT_EQ(caption->text, "IDIOMA");
    // Two switches have gone by and the label still holds its English word, so a hidden text is
    // not rewritten in the background.
    EXPECT_EQ(play->text, "PLAY") << "a text on a hidden page waits";
    ASSERT_TRUE(ui::Press("SettingBack"));
    // Showing the page again is what brings the label up to date. It goes from PLAY straight to
    // JUGAR; the German word chosen in between is skipped, since only the language current at that
    // moment counts.
    Frames(2);
    EXPECT_EQ(play->text, "JUGAR") << "and follows when its page shows again";
}

// Covers the three anchor rows with a left, a left and a centred text: MiddleLeft must become
// MiddleRight and UpperLeft UpperRight, so the side flips while the row is kept.
TEST_F(LocalizedTextTest, PersianMirrorsLeftTextsAndUsesThePersianFaceInTheAuthoredWeight) {
    LoadMenu();
    Text* label = TextOf("PlayButtonLabel");  // centred
    ASSERT_NE(label, nullptr);
    Text* caption = MakeText("VOLUME", TextAnchor::MiddleLeft)->GetComponent<Text>();
    LocalizedText* upper = MakeText("MENU_PLAY", TextAnchor::UpperLeft);
    Frames(1);

    ASSERT_TRUE(Localization::SetCurrentLanguage("FA"));
    EXPECT_EQ(caption->alignment, TextAnchor::MiddleRight);
    EXPECT_EQ(upper->GetComponent<Text>()->alignment, TextAnchor::UpperRight);
    // A centred text has no opposite side, so it stays where it is while its words and face still
    // change.
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->text, "بازی");
    EXPECT_EQ(label->font, "persian-bold");
    EXPECT_EQ(upper->GetComponent<Text>()->font, "persian-bold");

    ASSERT_TRUE(Localization::SetCurrentLanguage("EN"));
    // The way back matters as much as the way there: a text that only ever moved to the right
    // would pass the checks above and then stay on the right in English.
    EXPECT_EQ(caption->alignment, TextAnchor::MiddleLeft);
    EXPECT_EQ(upper->GetComponent<Text>()->alignment, TextAnchor::UpperLeft);
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->font, "latin-bold");
}

// Three texts share one id and differ in a single respect each, so a difference in the result can
// only come from the size table or from the flags that were turned off.
TEST_F(LocalizedTextTest, FlagsAndSizesPerLanguage) {
    LoadMenu();
    LocalizedText* sized = MakeText("MENU_PLAY");
    // Only Persian has an entry. English therefore exercises the missing-entry path twice: once at
    // the start, where the size stays 30, and once after the return from Persian.
    sized->languageFontSizes = {{"FA", 44}};
    LocalizedText* fixedWords = MakeText("MENU_PLAY");
    fixedWords->text = false;
    fixedWords->GetComponent<Text>()->text = "authored";
    LocalizedText* noFont = MakeText("MENU_PLAY");
    // With font and alignment off, the words may still follow the language, but face and side must
    // stay as authored even in Persian, where both would otherwise change.
    noFont->font = false;
    noFont->alignment = false;
    Frames(1);
    EXPECT_EQ(sized->GetComponent<Text>()->fontSize, 30) << "no entry for English";

    ASSERT_TRUE(Localization::SetCurrentLanguage("FA"));
    EXPECT_EQ(sized->GetComponent<Text>()->fontSize, 44);
    EXPECT_EQ(fixedWords->GetComponent<Text>()->text, "authored");
    EXPECT_EQ(fixedWords->GetComponent<Text>()->font, "persian-bold");
    EXPECT_EQ(fixedWords->GetComponent<Text>()->alignment, TextAnchor::UpperRight);
    EXPECT_EQ(noFont->GetComponent<Text>()->font, "latin-bold");
    EXPECT_EQ(noFont->GetComponent<Text>()->alignment, TextAnchor::UpperLeft);

    ASSERT_TRUE(Localization::SetCurrentLanguage("EN"));
    // Size differs here from face and side, which do return to their English state: it goes 30,
    // 44, 44. A text that must shrink back needs an English entry of its own.
    EXPECT_EQ(sized->GetComponent<Text>()->fontSize, 44) << "the Persian size stays without an English entry";
}

// Sets up the two odd cases for choosing a widget: an object with both a TextMesh and a Text, and
// an object with neither.
TEST_F(LocalizedTextTest, ATextMeshWinsOverAUiTextAndAnObjectWithoutWidgetsIsLeftAlone) {
    LoadMenu();
    GameObject* both = GameObject::Create("Both");
    Text* ui = both->AddComponent<Text>();
    ui->text = "ui";
    TextMesh* mesh = both->AddComponent<TextMesh>();
    mesh->anchor = TextAnchor::LowerLeft;
    both->AddComponent<LocalizedText>()->textId = "MENU_SHOP";
    GameObject* bare = GameObject::Create("Bare");
    LocalizedText* lonely = bare->AddComponent<LocalizedText>();
    lonely->textId = "MENU_SHOP";
    Frames(1);
    ASSERT_TRUE(Localization::SetCurrentLanguage("FA"));
    EXPECT_EQ(mesh->text, "فروشگاه");
    EXPECT_EQ(mesh->anchor, TextAnchor::LowerRight);
    // Just one of the two widgets is driven; the UI text keeps the word it was given although it
    // sits on the same object.
    EXPECT_EQ(ui->text, "ui");
    // No widget means no strategy is picked, and the switch to Persian above still has to get past
    // this object without touching a missing text.
    EXPECT_EQ(lonely->strategy(), nullptr);
}

TEST_F(LocalizedTextTest, FarsiDisabelerHidesOnlyAtCreation) {
    LoadMenu();
    ASSERT_TRUE(Localization::SetCurrentLanguage("FA"));
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<FarsiDisabeler>();
    // No frame runs between AddComponent() and this check, so the decision is made while the
    // component is being added.
    EXPECT_FALSE(hidden->activeSelf());
    ASSERT_TRUE(Localization::SetCurrentLanguage("EN"));
    // The object stays hidden after the switch to English: the component does not follow later
    // changes, so whoever needs the object back must activate it or create it anew.
    EXPECT_FALSE(hidden->activeSelf());
    GameObject* shown = GameObject::Create("Shown");
    shown->AddComponent<FarsiDisabeler>();
    EXPECT_TRUE(shown->activeSelf());
}

TEST_F(LocalizedTextTest, LanguageStarterAppliesTheStoredLanguageAndEnglishWhenNoneIsStored) {
    struct Case {
        const char* stored;  // nullptr: key absent
        const char* before;
        const char* after;
    };
    // A missing key turns FA into EN, and a stored DE replaces EN. A stored FA or an unknown "xx"
    // changes nothing: FR stays FR and ES stays ES. Each starting language differs from the stored
    // one, so applying and ignoring the stored value give different results.
    for (const Case c : {Case{nullptr, "FA", "EN"}, Case{"DE", "EN", "DE"}, Case{"FA", "FR", "FR"},
                         Case{"xx", "ES", "ES"}}) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // Every round gets an empty store; otherwise the language saved by one case would still be
        // there for the next, and the case without a key could not be repeated or moved.
        PlayerPrefs::InstallFreshMemoryStore();
        if (c.stored) PlayerPrefs::SetString("language", c.stored);
        ASSERT_TRUE(Localization::SetCurrentLanguage(c.before));
        LoadMenu();
        GameObject::Create("Starter")->AddComponent<LanguageStarter>();
        Frames(1);
        EXPECT_EQ(Localization::CurrentLanguage(), c.after);
    }
}

// First checks the conversion by itself, then the two counters that show numbers written by code
// and not taken from the text table.
TEST_F(LocalizedTextTest, NumbersTheCodeWritesUsePersianDigitsInPersianOnly) {
    const struct {
        const char* language;
        const char* in;
        // Only the digits are replaced. Spaces, slashes, colons and signs keep their place, so "12
        // / 15" has the same layout in Persian, and the other languages get their input back
        // unchanged.
        const char* out;
    } cases[] = {
        {"FA", "12 / 15", "۱۲ / ۱۵"}, {"FA", "+ 0", "+ ۰"},   {"FA", "00:09:59", "۰۰:۰۹:۵۹"},
        {"DE", "12 / 15", "12 / 15"}, {"EN", ">100", ">100"},
    };
    for (const auto& c : cases) EXPECT_EQ(DigitsFor(c.language, c.in), c.out) << c.language << " " << c.in;

    // Persian is set before the menu loads, so the first count the wallet writes is already in
    // Persian digits; the live switch is tested separately below.
    ASSERT_TRUE(Localization::SetCurrentLanguage("FA"));
    LoadMenu();
    const DiamondMonitor* wallet = GameObject::FindObjectOfType<DiamondMonitor>();
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->diamondText->text, "۲۰") << "the first-run grant, in Persian digits";
    ASSERT_TRUE(Localization::SetCurrentLanguage("EN"));
    EXPECT_EQ(wallet->diamondText->text, "20") << "a live switch rewrites the count";
    ASSERT_TRUE(Localization::SetCurrentLanguage("FA")) << "the menu's settings apply the stored language";
    ASSERT_TRUE(engine.LoadSceneNow("lvl2"));
    // The move texts are read only after the monitor's first-view delay has passed.
    PastSeconds(MoveStateMonitor::kFirstViewDelay);
    const MoveStateMonitor* moves = GameObject::FindObjectOfType<MoveStateMonitor>();
    ASSERT_NE(moves, nullptr);
    EXPECT_EQ(moves->moveText->text, "۰");
    // Looks for the absence of Latin digits instead of a fixed number, so the check holds whatever
    // move limit the level has.
    EXPECT_EQ(moves->limitMove->text.find_first_of("0123456789"), std::string::npos)
        << moves->limitMove->text;
}

// Derives from LocalizedTextTest for its TearDown(): a choice in the picker changes the static
// language, which has to be put back afterwards.
class LanguagePickerTest : public LocalizedTextTest {
  protected:
    void OpenPicker() {
        ASSERT_TRUE(engine.LoadSceneNow("LanguageSelect"));
        Frames(2);
        picker = GameObject::FindObjectOfType<LanguageSelectSceneManager>();
        ASSERT_NE(picker, nullptr);
    }
    LanguageSelectSceneManager* picker = nullptr;
};

TEST_F(LanguagePickerTest, ImagesFadeInOneAfterAnother) {
    OpenPicker();
    // Two frames after loading, the first picture is still almost transparent, which shows that
    // the fade starts from nothing.
    EXPECT_LT(picker->englishButtonSprite->color.a, 0.05f);
    Seconds(1.0f);
    // After one second the English picture must be ahead of the Spanish one; if all faded
    // together, the two values would be equal and this would fail.
    EXPECT_GT(picker->englishButtonSprite->color.a, picker->espaniaButtonSprite->color.a);
    Seconds(2.0f);
    for (const auto* image : {&picker->englishButtonSprite, &picker->germanButtonSprite,
                              &picker->franceButtonSprite, &picker->espaniaButtonSprite})
        EXPECT_FLOAT_EQ((*image)->color.a, 1.f);
}

TEST_F(LanguagePickerTest, OneChoicePerVisitThenTheTutorialLevel) {
    OpenPicker();
    Seconds(2.7f);
    ASSERT_TRUE(ui::Press("FrenchButton"));
    // The second press still reaches its button, so Press() returns true. It is the manager that
    // drops the choice, and both the current and the stored language stay FR.
    ASSERT_TRUE(ui::Press("EnglishButton"));
    EXPECT_EQ(Localization::CurrentLanguage(), "FR");
    EXPECT_EQ(PlayerPrefs::GetString("language"), "FR");
    Seconds(1.2f);
    EXPECT_EQ(Active(), "LanguageSelect") << "the picker stays for 1.5 s";
    // The pictures not chosen fade out while the chosen one stays fully opaque.
    EXPECT_LT(picker->englishButtonSprite->color.a, 0.1f);
    EXPECT_FLOAT_EQ(picker->franceButtonSprite->color.a, 1.f);
    // 1.2 s + 0.6 s = 1.8 s after the choice, just past the 1.5 s hold, so the level must have
    // replaced the picker by now.
    Seconds(0.6f);
    EXPECT_EQ(Active(), "lvl1");
}

TEST_F(LanguagePickerTest, AnUnknownArgumentFallsBackToEnglishWithAWarning) {
    OpenPicker();
    // Persian is a language that Localization accepts, but not one that the picker accepts as an
    // argument. The fallback is also stored, so it lasts beyond this visit.
    picker->SelectLanguage("FA");
    EXPECT_EQ(Localization::CurrentLanguage(), "EN");
    EXPECT_EQ(PlayerPrefs::GetString("language"), "EN");
    // The message is compared literally, so its wording here and in the manager has to change
    // together.
    EXPECT_TRUE(Log::Contains("Input of SelectLanguage Not valid ! (EN Set Defulte)"));
}

}  // namespace
}  // namespace marbo::game::test
