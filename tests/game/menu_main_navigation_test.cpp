// The main menu's controller on the shipped menu scene: the back key's order (popups, pages, the shop's timed
// popup, the exit confirmation), which objects each page opener shows and hides, scene loads, maker links
// and the ranking redirect.
#include <functional>
#include <vector>

#include "engine/ui/button.h"
#include "game/menus/load_scene_button.h"
#include "tests/game/menu_main_fixture.h"

namespace marbo::game::test {
namespace {

using MenuNavigationTest = MainMenuTest;

// With no popup and no page open, back lays the exit confirmation over page0 instead of replacing
// it. The cube drops but the neon stays up, which sets this state apart from an opened page, where
// both are down, and from a popup, where both stay up.
TEST_F(MenuNavigationTest, BackKeyOnTheBarePageOpensTheExitConfirmationWhichStaysUntilReturnFromExit) {
    LoadMenu();
    ASSERT_TRUE(Shown(menu->page0));
    ASSERT_FALSE(Shown(menu->exitMenu));
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Shown(menu->exitMenu));
    EXPECT_TRUE(menu->exitMenu->GetComponent<Animator>()->enabled());
    EXPECT_TRUE(CubeDown());
    EXPECT_FALSE(NeonDown());
    EXPECT_TRUE(Shown(menu->page0));

    // Back does not toggle the confirmation. If it did, the press that opened it and this one
    // would cancel out and the cube would be up again.
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Shown(menu->exitMenu)) << "a second back keeps the confirmation open";
    EXPECT_TRUE(CubeDown());

    // Declining has to undo both effects of the first press, the shown object and the lowered
    // cube, and must leave the quit request unset.
    ASSERT_TRUE(ui::Press("ExitNo"));
    EXPECT_FALSE(Shown(menu->exitMenu));
    EXPECT_FALSE(CubeDown());
    EXPECT_FALSE(engine.quitRequested);
}

// Calls backMainMenu directly, so each call is one back step with no frames between. From the
// settings page with a popup over it, the first call takes the popup, the second takes the page
// and brings page0 back. The confirmation stays hidden because each call still had something to
// close.
TEST_F(MenuNavigationTest, BackClosesPopupsFirstThenThePage) {
    LoadMenu();
    // The argument picks the page: false opens the settings, true opens aboutUs. The popup opened
    // next does not hide the page, so both are shown when back is first called.
    menu->goAboutUsAndSetting(false);
    menu->GoToEnergyMenu(true);
    ASSERT_TRUE(Shown(menu->setting));
    ASSERT_TRUE(Shown(menu->energyMenu));

    menu->backMainMenu();
    EXPECT_FALSE(Shown(menu->energyMenu));
    EXPECT_TRUE(Shown(menu->setting)) << "only the popup closes";
    EXPECT_FALSE(Shown(menu->page0));
    EXPECT_TRUE(CubeDown()) << "closing a popup changes nothing else";

    menu->backMainMenu();
    EXPECT_FALSE(Shown(menu->setting));
    EXPECT_TRUE(Shown(menu->page0));
    EXPECT_FALSE(CubeDown());
    EXPECT_FALSE(NeonDown());
    EXPECT_FALSE(Shown(menu->exitMenu));

    // Every popup of the four counts, and all four close together.
    menu->giftMenu->SetActive(true);
    // Both popups are activated by hand, without their openers, so backMainMenu has to go by what
    // is shown rather than by a record of what was opened. One call clears both and does not go on
    // to the confirmation.
    menu->nameInput->SetActive(true);
    menu->backMainMenu();
    EXPECT_FALSE(Shown(menu->giftMenu));
    EXPECT_FALSE(Shown(menu->nameInput));
    EXPECT_FALSE(Shown(menu->exitMenu));
}

TEST_F(MenuNavigationTest, BackWithTheShopsTimedPopupShownChangesNothing) {
    LoadMenu();
    ASSERT_TRUE(ui::Press("ShopButton"));
    // While this popup is shown, back is swallowed: neither the popup nor the shop under it
    // closes.
    menu->TimedRewardMenu->SetActive(true);
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Shown(menu->shop));
    EXPECT_TRUE(Shown(menu->TimedRewardMenu));
    EXPECT_FALSE(Shown(menu->page0));
    EXPECT_TRUE(CubeDown());

    // The popup is hidden by hand because back does not close it. The same key then closes the
    // shop, which shows that the popup alone was blocking it.
    menu->TimedRewardMenu->SetActive(false);
    Tap(KeyCode::Escape);
    EXPECT_FALSE(Shown(menu->shop));
    EXPECT_TRUE(Shown(menu->page0));
    EXPECT_FALSE(CubeDown());
}

TEST_F(MenuNavigationTest, PageOpenersShowAndHideTheirObjects) {
    struct Case {
        const char* name;
        // May chain several calls. The checks run straight after the last one, with no frame
        // between, so the openers must change the objects and the animator flags immediately.
        std::function<void(buttonMenu&)> open;
        // Pointers to members, not handles, because the table is built before a menu is loaded and
        // each LoadMenu sets `menu` again. `menu->*field` then reads the controller of the current
        // load.
        std::vector<Handle<GameObject> buttonMenu::*> shown;
        std::vector<Handle<GameObject> buttonMenu::*> hidden;
        // Pages lower both the neon and the cube and hide page0; popups leave both up and page0
        // visible. A new case should fit one of these two patterns.
        bool neonDown, cubeDown;
        // The object whose Animator must be enabled after opening. Left null, the member pointer
        // tests false and the check is skipped.
        Handle<GameObject> buttonMenu::*animated = nullptr;
    };
    using B = buttonMenu;
    const std::vector<Case> cases = {
        {"goTolevels", [](B& m) { m.goTolevels(); }, {&B::levelPage}, {&B::page0}, true, true, &B::levelPage},
        {"goToS1",
         [](B& m) {
             // The level page is opened first so that the check for a hidden levelPage proves that
             // goToS1 closes it.
             m.goTolevels();
             m.goToS1();
         },
         {&B::s1levelPage},
         {&B::levelPage, &B::page0},
         true,
         true},
        {"goToInfiniteis",
         [](B& m) { m.goToInfiniteis(); },
         {&B::infinites},
         {&B::page0},
         true,
         true,
         &B::infinites},
        {"goToRankPage", [](B& m) { m.goToRankPage(); }, {&B::rankpage}, {&B::page0}, true, true},
        {"goToShop from the map",
         [](B& m) {
             // Goes two pages deep first, so that goToShop has s1levelPage to hide and not just
             // page0.
             m.goTolevels();
             m.goToS1();
             m.goToShop();
         },
         {&B::shop},
         {&B::page0, &B::infinites, &B::s1levelPage},
         true,
         true,
         &B::shop},
        {"about",
         [](B& m) { m.goAboutUsAndSetting(true); },
         {&B::aboutUs},
         {&B::page0, &B::setting},
         true,
         true,
         &B::aboutUs},
        {"setting", [](B& m) { m.goAboutUsAndSetting(false); }, {&B::setting}, {&B::page0}, true, true},
        {"diamond popup",
         [](B& m) { m.GoToDiamondMenuWithCheck(); },
         {&B::diamondBuy, &B::page0},
         {},
         false,
         false,
         &B::diamondBuy},
        {"energy popup",
         [](B& m) { m.GoToEnergyMenu(true); },
         {&B::energyMenu, &B::page0},
         {},
         false,
         false,
         &B::energyMenu},
        {"converter",
         [](B& m) { m.GoToConvert(true); },
         {&B::convert, &B::page0},
         {},
         false,
         false,
         &B::convert},
        {"converter closed",
         [](B& m) {
             // Opened first so that the call with false has something to close; the cube and the
             // neon must end up as they began.
             m.GoToConvert(true);
             m.GoToConvert(false);
         },
         {&B::page0},
         {&B::convert},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloading for each case keeps pages and popups opened by the previous case out of this
        // one's checks.
        LoadMenu();
        c.open(*menu);
        for (auto field : c.shown) EXPECT_TRUE(Shown(menu->*field));
        for (auto field : c.hidden) EXPECT_FALSE(Shown(menu->*field));
        EXPECT_EQ(NeonDown(), c.neonDown);
        EXPECT_EQ(CubeDown(), c.cubeDown);
        if (c.animated) {
            EXPECT_TRUE((menu->*c.animated)->GetComponent<Animator>()->enabled());
        }
    }
}

TEST_F(MenuNavigationTest, OpenersReportTheDesignEventAndTheMenuClicks) {
    // Capture has to begin before the load, since the first report is sent while the menu starts.
    Log::BeginCapture();
    LoadMenu();
    EXPECT_TRUE(Log::Contains("sent Analys")) << "the menu reports when it starts";
    // Both reports hold the same text, so a new capture is begun to tell the one from goToShop
    // apart from the one at the start.
    Log::BeginCapture();
    menu->goToShop();
    Frames(1);
    EXPECT_TRUE(Log::Contains("sent Analys"));
    EXPECT_TRUE(menu->audioSource->isPlaying());
    EXPECT_EQ(menu->audioSource->clip(), menu->buttonSound);
}

TEST_F(MenuNavigationTest, LevelLoadsExitAndMakerLinks) {
    LoadMenu();
    menu->GotoLevelx("lvl3");
    // The load is asked for by the controller, not run on the spot by LoadSceneNow, so a frame
    // passes before the active scene is read.
    Frames(1);
    EXPECT_EQ(engine.world().activeScene().name(), "lvl3");

    LoadMenu();
    menu->gotoLevel21();  // the shipped map has no "level21": nothing happens
    Frames(1);
    EXPECT_EQ(engine.world().activeScene().name(), "Start");

    std::vector<std::string> opened;
    // Replaces the opener that SetUp installed, which ignores its links. The lambda holds `opened`
    // by reference, so it belongs to this test's lifetime; SetUp installs the ignoring one again
    // for the next test of the fixture.
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    menu->visitSites("dorrik");
    menu->visitSites("veltrim");
    menu->visitSites("elsewhere");
    // Three calls leave two entries: the first name gives secondMakerSite, the second makerSite,
    // and an unknown name opens nothing. The order in the vector is part of the check.
    EXPECT_EQ(opened, (std::vector<std::string>{menu->secondMakerSite, menu->makerSite}));

    menu->Exit();
    EXPECT_TRUE(engine.quitRequested);
}

// LoadScene raises the static goRank, which carries the wish across the scene change; the arriving
// menu shows rankpage in place of page0 and clears the flag.
TEST_F(MenuNavigationTest, LoadSceneButtonOpensTheRankingPageOnArrivalOnce) {
    ASSERT_TRUE(engine.LoadSceneNow("lvl1"));
    Frames(2);
    GameObject* holder = GameObject::Create("Loader");
    LoadSceneButton* loader = holder->AddComponent<LoadSceneButton>();
    loader->LoadScene("start");
    EXPECT_TRUE(LoadSceneButton::goRank);
    Frames(3);
    // The menu is looked up by hand because LoadMenu would load the scene itself, and the load
    // under test is the one the button asked for.
    menu = GameObject::FindObjectOfType<buttonMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(menu->rankpage));
    EXPECT_FALSE(Shown(menu->page0));
    EXPECT_FALSE(LoadSceneButton::goRank);

    LoadMenu();
    EXPECT_FALSE(Shown(menu->rankpage)) << "later loads find the flag cleared";
}

// A popup over a page makes both kinds of error visible: a missed press leaves energyMenu shown,
// and a press answered twice closes the settings page as well.
TEST_F(MenuNavigationTest, BackKeyActsOncePerPressWhateverTheNumberOfPhysicsStepsInItsFrame) {
    auto* source = dynamic_cast<ScriptedInputSource*>(InputSystem::Current()->source());
    ASSERT_NE(source, nullptr);
    // Does the work of Tap with a frame length of the caller's choice. The key-up is only queued
    // here and is left to the frames run afterwards.
    auto press = [&](float frameTime) {
        InputEvent down;
        down.kind = InputEventKind::KeyDown;
        down.key = KeyCode::Escape;
        source->Add(0, down);
        engine.Frame(frameTime);
        InputEvent up = down;
        up.kind = InputEventKind::KeyUp;
        source->Add(0, up);
    };
    for (float frameTime : {0.05f, 0.001f}) {
        SCOPED_TRACE(frameTime);  // two physics steps in the frame, or none
        LoadMenu();
        menu->goAboutUsAndSetting(false);
        menu->GoToEnergyMenu(true);
        press(frameTime);
        Frames(2);
        EXPECT_FALSE(Shown(menu->energyMenu)) << "the press is answered";
        EXPECT_TRUE(Shown(menu->setting)) << "and only once";
    }
}

}  // namespace
}  // namespace marbo::game::test
