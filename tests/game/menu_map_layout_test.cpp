// The level map: the zig-zag of buttons built from the catalogue, their faces, taps on open and locked
// levels, and the scroll towards the end of the open levels. The buttons are copies of the shipped template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/runtime/runtime.h"
#include "engine/store/player_prefs.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_test_driver.h"
#include "game/game_setup.h"
#include "game/level/level_group.h"
#include "game/menus/level_auto_scroller.h"
#include "game/menus/star_level_factory.h"
#include "game/menus/star_level_item.h"
#include "game/save/resource_manager.h"
#include "tests/support/game_test.h"
#include "tests/support/menu_content_test.h"

namespace marbo::game {
namespace {

// The fixture builds a small menu scene around the shipped button template and a made-up
// catalogue, then checks what the factory and the scroller make of it. A test first fills the
// catalogue and opens levels, then calls OpenMenu, which loads the scene and runs one frame; only
// after that are the buttons looked up by name. The scene's components point straight at the
// fixture's group, so the catalogue must be ready before the load. BuildMenu runs again on every
// load and renews the scroll pointer.
class LevelMapTest : public MenuContentTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadContentWatching({"LevelMapItem"});
        itemTemplate = Content::Get().FindPrefab("LevelMapItem");
        ASSERT_NE(itemTemplate, nullptr);

        MakeEngine();
        engine->RegisterScene("Start", [this](Scene&, std::string&) { return BuildMenu(); });
        // Just two level scenes are registered, so a test may tap only "Level 1" or "Level 2" if
        // it expects a load to succeed.
        for (const char* name : {"lvl1", "lvl2"})
            engine->RegisterScene(
                name, [](Scene&, std::string&) { return GameObject::Create("Level") != nullptr; });
    }

    /// A catalogue of `n` levels "Level 1".."Level n" with keys "lvl1".. and scenes "lvl1"...
    void MakeCatalogue(int n) {
        for (int i = 0; i < n; ++i) {
            auto level = std::make_unique<StarLevel>();
            level->name = "Level " + std::to_string(i + 1);
            level->levelKey = "lvl" + std::to_string(i + 1);
            level->levelSceneName = "lvl" + std::to_string(i + 1);
            // The group holds a plain pointer while the levels vector owns the object. The two
            // lists must therefore be filled and cleared together, or the group would point at
            // freed levels.
            group.levels.push_back(level.get());
            levels.push_back(std::move(level));
        }
    }

    bool BuildMenu() {
        GameObject::Create("Wallet")->AddComponent<ResourceManager>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* map = GameObject::Create("Map");
        map->transform().SetParent(&canvas->transform(), false);
        map->AddComponent<RectTransform>()->Stretch();
        scroll = map->AddComponent<ScrollRect>();
        scroll->vertical = false;
        map->AddComponent<LevelAutoScroller>()->levelGroup = &group;
        GameObject* content = GameObject::Create("Content");
        content->transform().SetParent(&map->transform(), false);
        RectTransform* contentRect = content->AddComponent<RectTransform>();
        // Anchoring and pivoting at the middle of the left edge makes the content grow to the
        // right when it is widened. The width of 100 is only a start that the tests expect to be
        // replaced; the height of 850 stays.
        contentRect->anchorMin = contentRect->anchorMax = {0, 0.5f};
        contentRect->pivot = {0, 0.5f};
        contentRect->sizeDelta = {100, 850};
        scroll->content = contentRect;
        StarLevelFactory* factory = content->AddComponent<StarLevelFactory>();
        factory->levelGroup = &group;
        factory->starLevelItemTemplate = itemTemplate;
        // The rect handed over for sizing is the content itself, which is why the tests read the
        // resulting width from Content().
        factory->viewPortRectTransform = contentRect;
        return true;
    }

    void OpenMenu() {
        ASSERT_TRUE(engine->LoadSceneNow("Start"));
        engine->Frame(kFrame);
    }
    // Gives null for a missing button, which is how a test proves that an entry has none. Callers
    // that go on to use the result rely on the button being there.
    static StarLevelItem* Button(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        return o ? o->GetComponent<StarLevelItem>() : nullptr;
    }
    static RectTransform* Content() { return GameObject::Find("Content")->GetComponent<RectTransform>(); }

    const Prefab* itemTemplate = nullptr;
    // Owns the levels that the group and the buttons point to. Being a vector of unique_ptr, it
    // can grow without moving the levels themselves.
    std::vector<std::unique_ptr<StarLevel>> levels;
    LevelGroup group;
    ScrollRect* scroll = nullptr;
};

TEST_F(LevelMapTest, EveryEntryButTheLastGetsAButtonOnTheZigZag) {
    MakeCatalogue(8);
    OpenMenu();
    // The pattern repeats every three buttons: one in the middle, then one above and one below in
    // the same column, with columns 270 apart. Button 4 is thus in the middle again at 250 + 2 ×
    // 270 = 790.
    const std::vector<Vec2> expected = {{250, 0},    {520, 225},   {520, -225}, {790, 0},
                                        {1060, 225}, {1060, -225}, {1330, 0}};
    Transform& content = Content()->transform();
    ASSERT_EQ(content.childCount(), 7);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        GameObject& button = content.GetChild(k)->gameObject();
        EXPECT_EQ(button.name, "Level " + std::to_string(k + 1));
        EXPECT_EQ(button.GetComponent<RectTransform>()->anchoredPosition, expected[size_t(k)]);
        StarLevelItem* item = button.GetComponent<StarLevelItem>();
        EXPECT_EQ(item->levelNumber, k + 1);
        EXPECT_EQ(item->level, levels[size_t(k)].get());
    }
    EXPECT_EQ(Button("Level 8"), nullptr);
    // After the seventh button the zig-zag stands at (1600, 225).
    EXPECT_EQ(Content()->sizeDelta, Vec2(1900, 850));
}

TEST_F(LevelMapTest, ContentWidthFitsTheButtons) {
    struct Case {
        int entries;
        Vec2 size;
    };
    // Four buttons end at (1060, 225): 1360 wide. One entry alone makes no button: (250 + 300).
    for (const Case& c : {Case{5, {1360, 850}}, Case{1, {550, 850}}, Case{3, {820, 850}}}) {
        SCOPED_TRACE(c.entries);
        // Each case starts from an empty catalogue; otherwise the entries would add up and the
        // button counts would no longer match.
        levels.clear();
        group.levels.clear();
        MakeCatalogue(c.entries);
        OpenMenu();
        EXPECT_EQ(Content()->transform().childCount(), c.entries - 1);
        EXPECT_EQ(Content()->sizeDelta, c.size);
    }
}

TEST_F(LevelMapTest, FacesShowNumbersStarsAndLocks) {
    MakeCatalogue(4);
    // Flags set before the menu opens show on the buttons without further calls. Level 3 is
    // changed after opening, so it needs UpdateItemView below.
    levels[0]->Open();
    levels[0]->SetIsGetSecondStar(true);
    levels[1]->Open();
    levels[1]->SetIsGetFirstStar(true);
    levels[1]->SetIsGetThirdStar(true);
    OpenMenu();
    // Collects the stars' opacity in order, 1 for a star shown as held and 0.3 for a dimmed one.
    // Level 1 holds just the second star and so reads 0.3, 1, 0.3.
    auto alphas = [](const char* name) {
        std::vector<float> out;
        for (const auto& star : Button(name)->itemLabel->starsImage) out.push_back(star->color.a);
        return out;
    };
    StarLevelItemLabel* first = Button("Level 1")->itemLabel.Get();
    EXPECT_FALSE(first->lockImage->gameObject().activeSelf());
    EXPECT_TRUE(first->levelNumberText->gameObject().activeSelf());
    EXPECT_EQ(first->levelNumberText->text, "1");
    EXPECT_EQ(alphas("Level 1"), (std::vector<float>{0.3f, 1.f, 0.3f}));
    EXPECT_EQ(alphas("Level 2"), (std::vector<float>{1.f, 0.3f, 1.f}));
    EXPECT_EQ(Button("Level 2")->itemLabel->levelNumberText->text, "2");

    // A locked level hides its number, shows the lock and dims every star, even one held from an old save.
    levels[2]->SetIsGetFirstStar(true);
    Button("Level 3")->UpdateItemView();
    StarLevelItemLabel* locked = Button("Level 3")->itemLabel.Get();
    EXPECT_TRUE(locked->lockImage->gameObject().activeSelf());
    EXPECT_FALSE(locked->levelNumberText->gameObject().activeSelf());
    EXPECT_EQ(alphas("Level 3"), (std::vector<float>(3, 0.3f)));
    // Dimming keeps the template's star colour.
    const Color star = locked->starsImage[0]->color;
    const Color authored = Color::FromBytes(0xff, 0xd7, 0x5e);
    EXPECT_EQ(Vec3(star.r, star.g, star.b), Vec3(authored.r, authored.g, authored.b));
}

TEST_F(LevelMapTest, TappingAnOpenLevelLoadsItsScene) {
    MakeCatalogue(3);
    levels[0]->Open();
    OpenMenu();
    ASSERT_TRUE(ui::Press("Level 1"));
    engine->Frame(kFrame);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "lvl1");
    EXPECT_TRUE(Log::Contains("load level is called."));
    EXPECT_TRUE(Log::Contains("level is open."));
    EXPECT_TRUE(Log::Contains("start to load level:lvl1"));
    // Energy is stored on the way into an open level; the locked case below checks that the key is
    // never written.
    EXPECT_EQ(PlayerPrefs::GetInt("Energy"), ResourceManager::kUnlimitedEnergy);
}

TEST_F(LevelMapTest, TappingALockedLevelOnlyLogsTheCall) {
    MakeCatalogue(3);
    levels[0]->Open();
    OpenMenu();
    ASSERT_TRUE(ui::Press("Level 2"));
    // An open level has loaded after one frame, so two frames leave enough time for a wrong load
    // to show.
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
    EXPECT_TRUE(Log::Contains("load level is called."));
    EXPECT_FALSE(Log::Contains("level is open."));
    EXPECT_FALSE(Log::Contains("start to load level:"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Energy"));
}

// The target is (k − 1) × 0.03 over k × 0.5 s for k leading open levels, so one open level scrolls to 0.
TEST_F(LevelMapTest, AutoScrollRunsToTheEndOfTheLeadingOpenLevels) {
    struct Case {
        const char* what;
        std::vector<int> open;
        float target;
        float seconds;
    };
    // With ten leading open levels the target is 9 × 0.03 = 0.27 over 10 × 0.5 = 5 s. In the gap
    // case levels 0 to 2 count and 4 to 6 do not, giving 2 × 0.03 = 0.06 over 1.5 s. With none
    // open the formula goes below zero, and the position is expected to follow it there.
    const std::vector<Case> cases = {
        {"only the first", {0}, 0.f, 0.5f},
        {"ten leading", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.27f, 5.f},
        {"a locked gap stops the count", {0, 1, 2, 4, 5, 6}, 0.06f, 1.5f},
        {"none open: at once, before the first button", {}, -0.03f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level keys are the same in every case, so a fresh store keeps anything saved by one
        // case out of the next.
        PlayerPrefs::InstallFreshMemoryStore();
        levels.clear();
        group.levels.clear();
        MakeCatalogue(40);
        for (int i : c.open) levels[size_t(i)]->Open();
        const float target = c.target;
        OpenMenu();
        // Starting at 0.5, away from every target, makes both a scroll that never starts and one
        // that ends early visible.
        scroll->SetHorizontalNormalizedPosition(0.5f);
        // Nothing moves during the first 0.1 s after scene start.
        Frames(4);
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
        // OpenMenu already ran one frame, so the check above falls at frame 5, about 0.083 s, and
        // these two frames pass the 0.1 s mark.
        Frames(2);
        if (c.seconds > 0) {
            Frames(int(c.seconds * 60 / 2));
            const float mid = scroll->horizontalNormalizedPosition();
            EXPECT_GT(std::abs(mid - target), 1e-3f) << "ended before its time";
            EXPECT_GT(std::abs(mid - 0.5f), 1e-3f) << "did not start";
        }
        // The second half of the run, with three spare frames so that rounding in the frame count
        // cannot leave the scroll just short of its target.
        Frames(int(c.seconds * 60 / 2) + 3);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), target, 1e-4f);
    }
}

}  // namespace
}  // namespace marbo::game
