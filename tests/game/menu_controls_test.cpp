// The controls page of the settings: rebinding by key events alone, kept across a restart; moves between
// actions, unbinding, cancelling and resetting; bad stored bindings; hints that name the device used last.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/bindings.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text_renderer.h"
#include "game/level/level_states.h"
#include "game/menus/controls_page.h"
#include "game/save/save_keys.h"
#include "tests/game/menu_main_fixture.h"
#include "tests/unit/store/temp_dir.h"

namespace marbo::game::test {
namespace {

class ControlsPageTest : public MainMenuTest {
  protected:
    // Feeds one raw event to the scripted source and runs a frame, so its effect is in place on
    // return. The cast fails if another kind of source is installed, and the assertion reports
    // that.
    void Send(InputEvent event) {
        auto* source = dynamic_cast<ScriptedInputSource*>(InputSystem::Current()->source());
        ASSERT_NE(source, nullptr);
        source->Add(0, event);
        Frames(1);
    }
    // Pressing and releasing fall into separate frames, since each Send runs one; the page sees a
    // complete tap.
    void PadTap(PadButton button) {
        Send(InputEvent::Pad(InputEventKind::PadDown, button));
        Send(InputEvent::Pad(InputEventKind::PadUp, button));
    }
    static Rect ScreenRect(const GameObject& o) {
        return o.GetComponent<RectTransform>()->CurrentScreenRect();
    }
    /// Moves the focus ring to the widget `name` with the arrow keys only, the way a player would: each
    /// press goes along the axis on which the target lies furthest.
    bool WalkTo(const std::string& name) {
        FocusNavigator& focus = UiSystem::Current()->focus();
        // The limit ends a walk that circles without reaching its target.
        for (int i = 0; i < 40; ++i) {
            // While no ring is shown there is no place to measure from. The first press is then
            // the down arrow, which is meant to bring the ring up.
            Selectable* at = focus.ringShown() ? focus.focused() : nullptr;
            // Looked up again before each press, because a press may change what is on the screen.
            GameObject* target = GameObject::Find(name);
            if (!target) return false;
            if (at && at->gameObject().name == name) return true;
            KeyCode key = KeyCode::DownArrow;
            if (at) {
                // The difference points from the focused widget to the target, with y growing
                // upward. For (30, -80) the vertical part is larger and negative, so the down
                // arrow is pressed; a tie goes to the vertical axis too.
                const Vec2 d = ScreenRect(*target).center() - ScreenRect(at->gameObject()).center();
                key = std::abs(d.x) > std::abs(d.y) ? (d.x > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow)
                                                    : (d.y > 0 ? KeyCode::UpArrow : KeyCode::DownArrow);
            }
            Tap(key);
        }
        ADD_FAILURE() << "the arrows never reached " << name;
        return false;
    }
    // Presses the buttons directly, for tests that are not about reaching the page by keys. The
    // page is looked up last, once it has been opened.
    void OpenControls() {
        LoadMenu();
        ASSERT_TRUE(ui::Press("SettingsButton"));
        ASSERT_TRUE(ui::Press("ControlsButton"));
        Frames(1);
        page = GameObject::FindObjectOfType<ControlsPage>();
        ASSERT_NE(page, nullptr);
    }
    // Searches inactive children as well. The text is the name of the bound key or button, "..."
    // while the slot waits for one, or "-" when it is empty.
    std::string Label(const std::string& slot) {
        return GameObject::Find(slot)->GetComponentInChildren<Text>(true)->text;
    }
    std::string Status() { return page->status->text; }
    /// The level's moves after `key` is tapped and the hop, if any, has landed.
    int MovesAfter(KeyCode key) {
        // The result is the level's running total, not the moves of this one key, so a key that
        // does nothing returns the same number as before.
        Tap(key);
        Frames(40);
        return LevelStates::Instance->NumberOfPlayerMoves();
    }

    ControlsPage* page = nullptr;
};

TEST_F(ControlsPageTest, AHopRemappedByKeysAloneHopsAfterARestartAndTheOldKeyDoesNot) {
    // Declared before the stores, so the directory is removed after they have closed their files
    // in it.
    marbo::testing::TempDir dir;
    KeyValueStore::OpenResult opened = KeyValueStore::Open(dir.Path());
    ASSERT_TRUE(opened) << opened.error;
    PlayerPrefs::Install(opened.store.get());
    PlayerPrefs::SetInt("IsFirstRunOfGame", 0);
    ApplySavedSettings();
    LoadMenu();

    // From here to the new binding the test uses keys alone; ui::Press would skip the focus ring
    // and so hide a widget that the arrows cannot reach.
    ASSERT_TRUE(WalkTo("SettingsButton"));
    Tap(KeyCode::Return);
    ASSERT_TRUE(Shown(menu->setting));
    ASSERT_TRUE(WalkTo("ControlsButton"));
    Tap(KeyCode::Return);
    ASSERT_TRUE(Shown(menu->controls));
    ASSERT_TRUE(WalkTo("ControlsRightForwardKey0"));
    Tap(KeyCode::Return);
    page = GameObject::FindObjectOfType<ControlsPage>();
    // Slot 0 is the first key of the first action. The slot number is -1 when nothing is waiting.
    ASSERT_EQ(page->waitingSlot(), 0);
    Tap(KeyCode::W);
    EXPECT_EQ(page->waitingSlot(), -1);
    EXPECT_EQ(Label("ControlsRightForwardKey0"), "W");
    // Escape goes back to the settings, then to the main page.
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Shown(menu->setting));
    EXPECT_FALSE(Shown(menu->controls));

    // The next start: a new store connection on the same data directory and the defaults in force
    // until the saved settings are applied.
    PlayerPrefs::Install(nullptr);
    // The order matters: PlayerPrefs holds a plain pointer, so it has to let go of the store
    // before the store is closed, and the store has to be closed before the same directory is
    // opened again.
    opened.store.reset();
    // The bindings live on in memory after the store is closed. Putting the defaults back makes
    // sure that W can come from the saved text alone.
    Bindings::SetActive(Bindings::Defaults());
    KeyValueStore::OpenResult again = KeyValueStore::Open(dir.Path());
    ASSERT_TRUE(again) << again.error;
    PlayerPrefs::Install(again.store.get());
    ApplySavedSettings();
    ASSERT_TRUE(engine.LoadSceneNow("lvl2"));
    Frames(30);
    ASSERT_NE(LevelStates::Instance, nullptr);
    EXPECT_EQ(MovesAfter(KeyCode::W), 1) << "W hops up-right";
    // The total is still 1 after the hop with W, so E has added nothing.
    EXPECT_EQ(MovesAfter(KeyCode::E), 1) << "E no longer hops";
    // Takes the pointer back before the local store is destroyed at the end of the test.
    PlayerPrefs::Install(nullptr);
}

TEST_F(ControlsPageTest, AKeyTakenFromAnotherActionMovesAndBothRowsAreMarked) {
    OpenControls();
    ASSERT_TRUE(ui::Press("ControlsRightForwardKey0"));
    EXPECT_EQ(Label("ControlsRightForwardKey0"), "...");
    Tap(KeyCode::Q);
    EXPECT_EQ(Label("ControlsRightForwardKey0"), "Q");
    EXPECT_EQ(Label("ControlsLeftForwardKey0"), "E") << "the old owner takes the slot's old key";
    // The old owner's slot comes first, then the slot that received the key. With four slots to an
    // action, 4 is the first key of the second action, LeftForward.
    EXPECT_EQ(page->markedSlots(), (std::vector<int>{4, 0}));
    EXPECT_EQ(Status(), "Q moved from HOP UP-LEFT to HOP UP-RIGHT.");
    // The comma after the key is part of the search, so a longer key name that begins with Q would
    // not pass.
    EXPECT_NE(PlayerPrefs::GetString("controls").find("RightForward=Q,"), std::string::npos);
    EXPECT_NE(PlayerPrefs::GetString("controls").find("LeftForward=E,"), std::string::npos);

    // Taking a hop's only key is refused: LeftForward is left with E alone, then R asks for that E.
    ASSERT_TRUE(ui::Press("ControlsUnbind"));
    ASSERT_TRUE(ui::Press("ControlsLeftForwardKey1"));
    EXPECT_EQ(Label("ControlsLeftForwardKey1"), "-");
    // Kept to show that the refused change leaves the saved text exactly as it was.
    const std::string stored = PlayerPrefs::GetString("controls");
    ASSERT_TRUE(ui::Press("ControlsRestartKey1"));
    Tap(KeyCode::E);
    EXPECT_EQ(Label("ControlsRestartKey1"), "-");
    EXPECT_EQ(Label("ControlsLeftForwardKey0"), "E");
    EXPECT_EQ(Status(), "HOP UP-LEFT keeps E: every hop needs a key and a pad button.");
    EXPECT_EQ(PlayerPrefs::GetString("controls"), stored);
}

TEST_F(ControlsPageTest, EscapeAndBCancelTheWaitAndAWrongDeviceKeepsItWaiting) {
    OpenControls();
    // A copy of the bindings in force, compared with the result of the reset at the end.
    const Bindings before = Bindings::Active();
    ASSERT_TRUE(ui::Press("ControlsPauseKey0"));
    EXPECT_EQ(Status(), "Press a key for PAUSE. Esc cancels.");
    Tap(KeyCode::Escape);
    EXPECT_EQ(page->waitingSlot(), -1);
    EXPECT_TRUE(Shown(menu->controls)) << "the cancelling Escape does not also leave the page";
    EXPECT_EQ(Label("ControlsPauseKey0"), "P");

    ASSERT_TRUE(ui::Press("ControlsPausePad0"));
    // X is free to take and replaces Start in this slot; the reset below has to bring Start back.
    PadTap(PadButton::X);
    EXPECT_EQ(Label("ControlsPausePad0"), "X") << "a pad slot takes a button";
    ASSERT_TRUE(ui::Press("ControlsPausePad0"));
    Tap(KeyCode::K);
    // Slots count through the actions in order: Pause has index 4, and offset 2 is its first pad
    // slot, after its two keys.
    EXPECT_EQ(page->waitingSlot(), 4 * ControlsPage::kSlotsPerAction + 2)
        << "a key for a pad slot: still waiting";
    EXPECT_EQ(Status(), "K is a key: this slot takes a pad button. Esc cancels.");
    // B ends the wait as Escape does and is not bound itself, so the slot keeps X from before.
    PadTap(PadButton::B);
    EXPECT_EQ(page->waitingSlot(), -1);
    EXPECT_TRUE(Shown(menu->controls));
    EXPECT_EQ(Label("ControlsPausePad0"), "X");

    ASSERT_TRUE(ui::Press("ControlsReset"));
    EXPECT_EQ(Bindings::Active(), before);
    EXPECT_EQ(Label("ControlsPausePad0"), "Start");
    // The reset stores the defaults as a full text rather than removing the entry.
    EXPECT_EQ(PlayerPrefs::GetString("controls"), Bindings::Defaults().Serialize());
}

// The status line's words come from the code, so the content's label check never sees them: each message,
// with the longest names it can hold, must fit the line's box in every language.
TEST_F(ControlsPageTest, EveryStatusLineFitsItsBoxInEveryLanguage) {
    OpenControls();
    const Text& line = *page->status;
    // The line's own size, font and spacing go into the layout below, so a change to the page's
    // content is measured too.
    const Vec2 box = line.gameObject().GetComponent<RectTransform>()->size();
    UiTextRenderer renderer;
    const char* ids[] = {"CONTROLS_WAITING_KEY",   "CONTROLS_WAITING_BUTTON", "CONTROLS_NEEDS_KEY",
                         "CONTROLS_NEEDS_BUTTON",  "CONTROLS_MOVED",          "CONTROLS_KEEP_LAST",
                         "CONTROLS_UNBIND_CHOOSE", "CONTROLS_RESET_DONE"};
    for (std::string_view code : Localization::kLanguages) {
        ASSERT_TRUE(Localization::SetCurrentLanguage(code));
        // Without this frame the text would be measured with the font of the language before.
        Frames(1);  // the line takes the language's face
        for (const char* id : ids)
            for (const Binding binding : {Binding::Key(KeyCode::Space), Binding::Pad(PadButton::DPadRight)}) {
                // Each message is built from the same arguments, whether or not it uses them all.
                // A key and a pad button are both tried, as their names differ in length.
                const std::string text = ControlsPage::StatusText(id, binding, InputAction::RightBack,
                                                                  InputAction::LeftForward, InputDevice::Pad);
                const TextLayoutResult layout = renderer.Layout(
                    {text, line.font, line.fontSize, box, line.alignment, line.wordWrap, line.lineSpacing});
                // The furthest that a glyph reaches past one of the four edges. It starts at 0, so
                // text that lies fully inside gives 0, and up to 3 units are let through.
                float over = 0;
                for (const GlyphQuad& q : layout.quads)
                    over = std::max({over, -q.left, q.right - box.x, -q.bottom, q.top - box.y});
                EXPECT_LE(over, 3.f) << code << ": " << text;
            }
    }
    // The language is global, so it is set back for the tests that follow.
    Localization::SetCurrentLanguage("EN");
}

TEST_F(ControlsPageTest, BadStoredBindingsStartWithTheDefaultsAndSayWhy) {
    Bindings mine = Bindings::Defaults();
    // A second key for Tap makes this set differ from the defaults. If parts of a bad text were
    // kept, the comparison below would show it.
    mine.Bind(InputAction::Tap, 1, Binding::Key(KeyCode::T));
    const std::string good = mine.Serialize();
    const std::pair<std::string, const char*> cases[] = {
        {"RightForward=,|,;" + good.substr(good.find("LeftForward")),
         "Stored controls: RightForward has no key; every action takes its default"},
        {"Tap=S,Space|Turbo,;" + good,
         "Stored controls: Tap: unknown pad button \"Turbo\"; its default is used"}};
    // The first text replaces the RightForward entry with an empty one, which costs all actions
    // their stored bindings. The second puts an unreadable Tap entry before a complete good text,
    // which costs Tap alone its binding. As Tap is the one action changed here, both end with the
    // defaults.
    for (const auto& [bad, line] : cases) {
        SCOPED_TRACE(bad);
        SaveKeys::kControls.Set(bad);
        ApplySavedSettings();
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, line));
        // The second text holds a second, readable Tap entry that is skipped as given twice: a bad entry
        // never lets a later one through.
        EXPECT_EQ(Bindings::Active(), Bindings::Defaults());
        EXPECT_EQ(SaveKeys::kControls.Get(), Bindings::Defaults().Serialize()) << "stored again as read";
    }
    // The same text without the bad entry is taken over in full, so the defaults above are due to
    // the bad entries and not to the changed Tap.
    SaveKeys::kControls.Set(good);
    ApplySavedSettings();
    EXPECT_EQ(Bindings::Active(), mine);
}

TEST_F(ControlsPageTest, HintsNameTheKeysOrButtonsOfTheDeviceUsedLast) {
    OpenControls();
    ASSERT_TRUE(engine.LoadSceneNow("infi"));
    Frames(2);
    Text* hint = GameObject::Find("StartHint")->GetComponent<Text>();
    // No pad has been used yet, so the hint names both keys of the action.
    EXPECT_EQ(hint->text, "Tap, click or S / Space turns the cube");
    // RB is not the button that the hint names: a press of any kind of pad button is meant to
    // count as using the pad, and the text then shows A.
    PadTap(PadButton::RB);
    EXPECT_EQ(hint->text, "Tap, click or A turns the cube");
    Localization::SetCurrentLanguage("DE");
    // The hint takes the new language in the next frame and keeps naming the pad, the device used
    // last.
    Frames(1);
    EXPECT_EQ(hint->text, "Tippen, Klicken oder A dreht den Würfel");
    // A key brings the key names back, now in the current language: Space has become Leertaste.
    Tap(KeyCode::F);
    EXPECT_EQ(hint->text, "Tippen, Klicken oder S / Leertaste dreht den Würfel");
    Localization::SetCurrentLanguage("EN");
}

}  // namespace
}  // namespace marbo::game::test
