// The start scene's choice of the first scene and its held background load.
#include "game/menus/start_screen_manager.h"
#include "tests/game/menu_main_fixture.h"

namespace marbo::game::test {
namespace {

class StartScreenTest : public MainMenuTest {
  protected:
    // Registers a scene holding nothing but the manager. The flag is captured by value because the
    // builder runs later, at the load, and it is set there so that it is in place before the first
    // frame, when the manager makes its choice.
    void LoadStart(bool offerLanguages) {
        engine.RegisterScene("TestStart", [offerLanguages](Scene&, std::string&) {
            GameObject::Create("Start Screen")
                ->AddComponent<StartScreenManager>()
                ->loadLanguageSelectionScene = offerLanguages;
            return true;
        });
        ASSERT_TRUE(engine.LoadSceneNow("TestStart"));
        Frames(1);
        manager = GameObject::FindObjectOfType<StartScreenManager>();
        ASSERT_NE(manager, nullptr);
    }
    std::string Active() { return engine.world().activeScene().name(); }
    StartScreenManager* manager = nullptr;
};

TEST_F(StartScreenTest, ChoosesByTutorialFlagAndLanguageOfferAndHoldsUntilOpenScene) {
    // An empty scene under this name, enough to see the manager arrive there.
    engine.RegisterScene("LanguageSelect", [](Scene&, std::string&) { return true; });
    struct Case {
        int isPlayTutorial;  // -1: absent
        bool offerLanguages;
        // `next` is the name the manager asks for and `arrives` the name the active scene reports;
        // they differ in case for "start" and "Start".
        std::string next, arrives;
    };
    // A tutorial flag of 1 leads to the menu whether or not languages are offered. With the flag
    // absent the offer decides between the picker and lvl1, and a stored 0 with the offer gives
    // the picker too.
    for (const Case& c : {Case{-1, true, "LanguageSelect", "LanguageSelect"}, Case{-1, false, "lvl1", "lvl1"},
                          Case{0, true, "LanguageSelect", "LanguageSelect"}, Case{1, true, "start", "Start"},
                          Case{1, false, "start", "Start"}}) {
        SCOPED_TRACE(c.next + (c.offerLanguages ? " offered" : ""));
        PlayerPrefs::InstallFreshMemoryStore();
        if (c.isPlayTutorial >= 0) PlayerPrefs::SetInt("IsPlayTutorial", c.isPlayTutorial);
        LoadStart(c.offerLanguages);
        EXPECT_EQ(manager->nextScene(), c.next);
        ASSERT_NE(manager->asyncOperation, nullptr);
        // Long enough for the background load to finish, so what holds the scene back is the wait
        // for OpenScene.
        Frames(300);
        EXPECT_EQ(Active(), "TestStart") << "held until OpenScene";
        EXPECT_FALSE(manager->asyncOperation->isDone());
        manager->OpenScene();
        Frames(1);
        EXPECT_EQ(Active(), c.arrives);
    }
}

TEST_F(StartScreenTest, TheShippedSplashOffersTheLanguagePickerOnAFreshInstall) {
    ASSERT_TRUE(engine.LoadSceneNow("Splash"));
    // Stops as soon as the scene changes; the cap of 400 frames turns a splash that never ends
    // into a failed check instead of an endless loop.
    for (int i = 0; i < 400 && Active() == "Splash"; ++i) Frames(1);
    EXPECT_EQ(Active(), "LanguageSelect");
}

TEST_F(StartScreenTest, OpenSceneBeforeTheLoadStartedDoesNothing) {
    GameObject* holder = GameObject::Create("Early");
    StartScreenManager* early = holder->AddComponent<StartScreenManager>();
    // No frame has run since AddComponent, so no load exists yet. The call must cope with a null
    // asyncOperation and must not start a load itself.
    early->OpenScene();
    EXPECT_EQ(early->asyncOperation, nullptr);
}

TEST_F(StartScreenTest, TheShippedSplashOpensTheSceneWhenItsIntroEnds) {
    PlayerPrefs::SetInt("IsPlayTutorial", 1);
    ASSERT_TRUE(engine.LoadSceneNow("Splash"));
    // The splash must still be showing after 60 frames and be gone within 120 more, so the intro
    // has to end between frames 60 and 180. Nothing here calls OpenScene; the scene does it by
    // itself.
    Frames(60);
    EXPECT_EQ(Active(), "Splash");
    for (int i = 0; i < 120 && Active() == "Splash"; ++i) Frames(1);
    EXPECT_EQ(Active(), "Start");
}

}  // namespace
}  // namespace marbo::game::test
