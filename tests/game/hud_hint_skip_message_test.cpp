/*
 * Runs the hint purchase, the shortage messages and the skip button inside small scenes that the
 * shared HudTest fixture builds in code. Both fixture classes store a buildHud callback that adds
 * their HUD objects, and Load runs it while building a level scene, then plays one frame. The
 * tests put saved values into PlayerPrefs, act on the components directly, and read back the
 * wallet, the stored hint and the object tree. A state that must already hold when the HUD wakes,
 * such as a bought hint or an inactive button, has to be set before Load.
 */
#include <string>

#include "engine/core/asset.h"
#include "game/hud/hint_menu.h"
#include "game/hud/message_manager.h"
#include "game/hud/skip_level_button.h"
#include "hud_test_fixture.h"

namespace marbo::game::test {
namespace {

// Find sees active objects only.
bool Shown(const char* name) {
    return GameObject::Find(name) != nullptr;
}

class HudHintTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        GameObject* picture = solution.CreateObject("SolutionPicture");
        // The scale of 3, the offset (5, 6, 7) and the inactive flag all differ from what the
        // placed copy must show, so the first test proves that each of them is reset.
        picture->transform().localScale = Vec3(3, 3, 3);
        picture->transform().localPosition = Vec3(5, 6, 7);
        picture->SetActive(false);
        hints[0]->hintObject = &solution;
        // Runs again for every level scene loaded, so each visit gets its own panel, menu and
        // message manager.
        buildHud = [this] {
            GameObject* panel = GameObject::Create("HintPanel");
            HintMenu* menu = panel->AddComponent<HintMenu>();
            GameObject* holder = GameObject::Create("HintHolder");
            holder->transform().SetParent(&panel->transform(), false);
            holder->SetActive(false);
            menu->hintTransform = holder;
            menu->buyHintMenu = GameObject::Create("BuyOffer");
            menu->showHintPriceText = MakeText("PriceText");
            menu->onBuyFailed.AddListener([this] { ++buyFailed; });
            MessageManager* messages = panel->AddComponent<MessageManager>();
            messages->needDiamond = GameObject::Create("NeedDiamond");
            messages->needEnergy = GameObject::Create("NeedEnergy");
            messages->needDiamond->SetActive(false);
            messages->needEnergy->SetActive(false);
        };
    }
    // Looked up on each call, since a new Load replaces the panel and a kept pointer would refer
    // to the old scene.
    static HintMenu* Menu() { return GameObject::Find("HintPanel")->GetComponent<HintMenu>(); }
    // Reached through the menu's field because Find would miss the holder while it is hidden.
    static GameObject* Holder() { return Menu()->hintTransform.Get(); }
    static GameObject* Offer() { return Menu()->buyHintMenu.Get(); }

    Prefab solution;
    int buyFailed = 0;
};

TEST_F(HudHintTest, LockedHintShowsItsPriceAndPlacesThePictureInTheHiddenHolder) {
    Load("lvl1");
    EXPECT_EQ(TextOf("PriceText"), "10");
    EXPECT_TRUE(Offer()->activeSelf());
    EXPECT_FALSE(Holder()->activeSelf());
    ASSERT_EQ(Holder()->transform().children().size(), 1u);
    GameObject& copy = Holder()->transform().children()[0]->gameObject();
    EXPECT_EQ(copy.name, "SolutionPicture");
    // The copy is already switched on under the hidden holder, so activating the holder is enough
    // to reveal it.
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(copy.transform().localScale, Vec3(1, 1, 1));
    EXPECT_EQ(copy.transform().localPosition, Vec3(0, 0, 0));
}

TEST_F(HudHintTest, HintBoughtInAnEarlierRunIsShownAtOnce) {
    PlayerPrefs::SetInt("lvl1Hint", 1);
    Load("lvl1");
    EXPECT_FALSE(Offer()->activeSelf());
    EXPECT_TRUE(Holder()->activeSelf());
    // Needs both the copy and its holder active, which activeSelf on the copy alone would not
    // show.
    EXPECT_TRUE(Holder()->transform().children()[0]->gameObject().activeInHierarchy());
}

TEST_F(HudHintTest, BuyingSpendsThePriceAndKeepsTheHintForLaterRuns) {
    PlayerPrefs::SetInt("Diamond", 25);
    Load("lvl1");
    Menu()->BuyHint();
    // 25 diamonds held minus the fixture's price of 10.
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 15);
    EXPECT_EQ(PlayerPrefs::GetInt("lvl1Hint"), 1);
    EXPECT_FALSE(Offer()->activeSelf());
    EXPECT_TRUE(Holder()->activeSelf());
    EXPECT_TRUE(Log::Contains("Hint purchased"));
    // The failure text begins with the success text, so the check above would pass on a refusal as
    // well; this one tells the two apart.
    EXPECT_FALSE(Log::Contains("Hint purchased failled"));
    EXPECT_EQ(buyFailed, 0);

    // The second load rebuilds the menu from nothing, so the open hint can come just from the
    // stored value.
    Load("lvl1");
    EXPECT_FALSE(Offer()->activeSelf());
    EXPECT_TRUE(Holder()->activeSelf());
}

TEST_F(HudHintTest, RefusedPurchaseFiresBothFailureListsAndLeavesTheHintLocked) {
    // One diamond short of the price of 10.
    PlayerPrefs::SetInt("Diamond", 9);
    Load("lvl1");
    int walletFailed = 0;
    ResourceManager::Instance->onDecreaseDiamondFaild.AddListener([&] { ++walletFailed; });
    Menu()->BuyHint();
    EXPECT_EQ(walletFailed, 1);
    EXPECT_EQ(buyFailed, 1);
    EXPECT_TRUE(Log::Contains("Hint purchased failled"));
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 9);
    // Accepts a missing key as well as a key holding something other than 1.
    EXPECT_FALSE(PlayerPrefs::HasKey("lvl1Hint") && PlayerPrefs::GetInt("lvl1Hint") == 1);
    EXPECT_TRUE(Offer()->activeSelf());
    EXPECT_FALSE(Holder()->activeSelf());
    EXPECT_TRUE(Shown("NeedDiamond")) << "the message panel listens to the wallet";
}

TEST_F(HudHintTest, MessagesFromAnEarlierVisitAreSkippedOnceItsSceneHasGone) {
    Load("lvl1");
    Load("lvl2");
    // The count of two shows that the wallet and its listener list outlive the lvl1 scene,
    // although each level build creates a ResourceManager.
    ResourceManager* wallet = ResourceManager::Instance;
    // One listener per visit: the first visit's manager is destroyed with its scene.
    EXPECT_EQ(wallet->onDecreaseDiamondFaild.ListenerCount(), 2);
    EXPECT_FALSE(wallet->DecreaseDiamond(1));
    EXPECT_TRUE(Shown("NeedDiamond"));
    wallet->onDecreaseEnergyFaild.Invoke();
    EXPECT_TRUE(Shown("NeedEnergy"));

    GameObject::Find("HintPanel")->GetComponent<MessageManager>()->HideNeedDiamond();
    EXPECT_FALSE(Shown("NeedDiamond"));

    // With no level scene at all, every listener is stale and the refusal still goes through cleanly.
    Load("Start");
    // The wallet pointer taken in lvl2 is used again here, which relies on the wallet surviving
    // the change to a scene that holds just a menu object.
    EXPECT_FALSE(wallet->DecreaseDiamond(1));
    wallet->onDecreaseEnergyFaild.Invoke();
}

class HudSkipTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        buildHud = [this] {
            GameObject* skip = GameObject::Create("SkipButton");
            // The active flag is set before the component is added, so a button that starts hidden
            // is not enabled until a test switches it on.
            skip->SetActive(skipActiveAtStart);
            skip->AddComponent<SkipLevelButton>();
            MessageManager* messages = GameObject::Create("Messages")->AddComponent<MessageManager>();
            messages->needDiamond = GameObject::Create("NeedDiamond");
            messages->needDiamond->SetActive(false);
        };
    }
    // Passing true includes inactive objects, so false means that the button is gone and not
    // merely hidden.
    static bool SkipExists() { return GameObject::FindObjectOfType<SkipLevelButton>(true) != nullptr; }
    bool skipActiveAtStart = true;
};

// Whether the skip button survives being enabled, by level and the next level's lock.
struct SkipCase {
    const char* name;
    const char* scene;
    bool nextOpen;
    bool hudBeforeRun;  // the button wakes before the level manager exists
    // The expected result: true keeps the component in the scene, false means it has been removed.
    bool stays;
};

const SkipCase kSkipCases[] = {
    {"NextLevelLocked", "lvl1", false, false, true},
    {"NextLevelOpen", "lvl1", true, false, false},
    {"LastLevel", "lvl3", false, false, false},
    {"NextLevelLockedButtonWakesFirst", "lvl2", false, true, true},
    {"NextLevelOpenButtonWakesFirst", "lvl2", true, true, false},
    {"SceneOutsideTheCatalogue", "infi", false, false, false},
};

class HudSkipTable : public HudSkipTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(HudSkipTable, ButtonStaysOnlyWhileTheNextLevelIsLocked) {
    const SkipCase& c = GetParam();
    if (c.nextOpen) {
        // Stops one short of the end because the last level has no successor. For "lvl1" the match
        // is at index 0 and levels[1] is opened.
        for (size_t i = 0; i + 1 < levels.size(); ++i)
            if (levels[i]->levelSceneName == c.scene) levels[i + 1]->Open();
    }
    // Moves the builder to the earlier hook and empties the later one, so that the button is
    // created before LevelRun and is not built twice.
    if (c.hudBeforeRun) {
        buildBeforeRun = buildHud;
        buildHud = nullptr;
    }
    Load(c.scene);
    Frames(1);
    EXPECT_EQ(SkipExists(), c.stays);
}

INSTANTIATE_TEST_SUITE_P(Levels, HudSkipTable, ::testing::ValuesIn(kSkipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudSkipTest, ButtonShownLaterChecksWhenItIsEnabled) {
    skipActiveAtStart = false;
    Load("lvl1");
    // Opened after the scene has loaded, so a check made at load time would have found the next
    // level still locked.
    levels[1]->Open();
    ASSERT_TRUE(SkipExists());
    GameObject::FindObjectOfType<SkipLevelButton>(true)->gameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(SkipExists());
}

TEST_F(HudSkipTest, GrantedSkipLoadsTheNextLevelInNormalTime) {
    PlayerPrefs::SetInt("Diamond", 30);
    Load("lvl1");
    Time::SetTimeScale(0);  // offered from a panel that stopped time
    GameObject::Find("SkipButton")->GetComponent<SkipLevelButton>()->SkipLevel();
    // The skip costs 25: 30 held leaves 5.
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 5);
    // Checked before the next frame runs, so time has to be restored by SkipLevel itself and not
    // by the new scene.
    EXPECT_EQ(Time::timeScale(), 1.f);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "lvl2");
    EXPECT_TRUE(levels[1]->IsOpen());
}

TEST_F(HudSkipTest, RefusedSkipChangesNothingButShowsTheMessage) {
    // One diamond below the skip price of 25.
    PlayerPrefs::SetInt("Diamond", 24);
    Load("lvl1");
    Time::SetTimeScale(0);
    GameObject::Find("SkipButton")->GetComponent<SkipLevelButton>()->SkipLevel();
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 24);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_EQ(LevelStates::Instance->state, LevelStates::State::Playing);
    EXPECT_TRUE(Shown("NeedDiamond"));
    // Gives a scene change that was wrongly requested the frame it would need to take effect.
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "lvl1");
}

}  // namespace
}  // namespace marbo::game::test
