// The cube-skin shop and the skin a level's cube wears: the shipped skin catalogue, free skins, buying,
// refused purchases, selecting, the display model and the level cube's look.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/store/player_prefs.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_test_driver.h"
#include "game/game_setup.h"
#include "game/menus/cube_factory.h"
#include "game/menus/cube_item.h"
#include "game/menus/shop_m.h"
#include "game/save/resource_manager.h"
#include "game/skins/controlled_data_stored.h"
#include "game/skins/cube_group.h"
#include "game/skins/initialize_player.h"
#include "tests/support/game_test.h"
#include "tests/support/menu_content_test.h"

namespace marbo::game {
namespace {

// Two small scenes are built in code around the shipped skins: a shop with a display model and a
// list of items, and a level with a cube to dress. Taps go through the real buttons, and their
// effects are read back from the wallet, the stored preferences, the log and the scene. The scenes
// share no objects; the skin chosen in one reaches the other through PlayerPrefs, so a test can
// also store a choice before it loads either scene. Shop() and Item() are of use only after
// OpenShop.
class ShopTest : public MenuContentTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Content comes first because the cube group is looked up here, and the shop scene later
        // needs both the group and the item template.
        LoadContentWatching({"skins", "PlayersShape", "ShopItem"});
        cubes = Content::Get().Find<CubeGroup>("CubeGroup");
        ASSERT_NE(cubes, nullptr);

        // With play on awake off, a burst found playing in a test must have been started by the
        // shop. The same holds for the change burst in BuildShop.
        burstTemplate.CreateObject("BuyBurst")->AddComponent<ParticleSystem>()->playOnAwake = false;

        MakeEngine();
        engine->RegisterScene("Shop", [this](Scene&, std::string&) { return BuildShop(); });
        engine->RegisterScene("lvl1", [this](Scene&, std::string&) { return BuildLevel(); });
    }

    bool BuildShop() {
        GameObject::Create("Wallet")->AddComponent<ResourceManager>();
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform().localPosition = {0, 1, -10};
        Camera* cam = cameraObject->AddComponent<Camera>();

        GameObject* stand = GameObject::Create("Stand");
        stand->transform().localPosition = {0, 1, 0};
        GameObject* placeholder = GameObject::Create("Placeholder");
        placeholder->transform().SetParent(&stand->transform(), false);
        // The placeholder gets an unusual position, turn and scale on purpose, so that a model
        // merely created at the defaults cannot pass for one that took over its place. Under the
        // stand at height 1 it sits at (0, 1.5, 0) in the world.
        placeholder->transform().localPosition = {0, 0.5f, 0};
        placeholder->transform().SetLocalEulerAngles({0, 45, 0});
        placeholder->transform().localScale = {2, 2, 2};
        GameObject* change = GameObject::Create("ChangeBurst");
        change->transform().SetParent(&stand->transform(), false);
        change->transform().localPosition = {0, 0.2f, 0};
        change->AddComponent<ParticleSystem>()->playOnAwake = false;
        // Copies of the burst carry the same name and the same parent, so the original is
        // remembered to tell it apart from them.
        changeOriginal = change;
        GameObject* needDiamonds = GameObject::Create("NeedDiamonds");
        // Starts closed, so that the form is open only if the shop opens it.
        needDiamonds->SetActive(false);

        ShopM* shop = GameObject::Create("Shop")->AddComponent<ShopM>();
        shop->playerShape = placeholder;
        shop->particelChangePlayer = change;
        shop->needDiamonForm = needDiamonds;
        shop->buyAnimation = &burstTemplate;
        shop->camera = cam;

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* list = GameObject::Create("List");
        list->transform().SetParent(&canvas->transform(), false);
        list->AddComponent<RectTransform>()->sizeDelta = {1800, 300};
        CubeFactory* factory = list->AddComponent<CubeFactory>();
        factory->cubeGroup = cubes;
        factory->cubeItemTemplate = Content::Get().FindPrefab("ShopItem");
        // The listener is added while the scene is being built, before the first frame, so that
        // the finish of the first list is counted too.
        factory->onInitializeItemFinish.AddListener([this] { ++listsBuilt; });
        return true;
    }

    /// Opens the shop and spreads its buttons along a row so taps reach each one.
    void OpenShop() {
        ASSERT_TRUE(engine->LoadSceneNow("Shop"));
        engine->Frame(kFrame);
        Transform& list = GameObject::Find("List")->transform();
        for (int i = 0; i < list.childCount(); ++i)
            list.GetChild(i)->gameObject().GetComponent<RectTransform>()->anchoredPosition = {
                -750.f + 300.f * i, 0};
        engine->Frame(kFrame);
    }

    bool BuildLevel() {
        GameObject* cube = GameObject::Create("Player");
        cube->transform().localPosition = {3, 0.1f, -2};
        // The uneven scale belongs to the cube, and the placeholder beneath it keeps its own. A
        // model put in its place should therefore have a local scale of 1 and take its flat shape
        // from the parent.
        cube->transform().localScale = {0.4f, 0.2f, 0.4f};
        GameObject* placeholder = GameObject::Create("PlayerShape");
        placeholder->transform().SetParent(&cube->transform(), false);
        GameObject* trail = GameObject::Create("Trail");
        trail->transform().SetParent(&cube->transform(), false);
        InitializePlayer* init = cube->AddComponent<InitializePlayer>();
        init->playerShape = placeholder;
        init->trailRenderer = trail->AddComponent<TrailRenderer>();
        // Counts across the whole test, so a second level load in one test would add to the same
        // number.
        init->onPlayerInitialize.AddListener([this] { ++playersInitialized; });
        return true;
    }

    static ShopM& Shop() { return *ShopM::Instance; }
    static CubeItem* Item(const char* name) {
        GameObject* o = GameObject::Find(name);
        return o ? o->GetComponent<CubeItem>() : nullptr;
    }
    const Cube* Skin(const char* name) const { return Content::Get().Find<Cube>(name); }
    // Reads the light in the skin's prefab, not in a placed model, so expected colours follow the
    // content when it is changed. Every skin's prefab must have a light in it, as there is no
    // check for null.
    static Color LightColourOf(const Cube& skin) {
        return skin.cubeTemplate->root()->GetComponentInChildren<Light>(true)->color;
    }
    // Counts the copies among the stand's children and leaves out those already marked for
    // destruction. It relies on the original still being there: with the original and one copy the
    // count is 2 and the result 1.
    static int ChangeBursts() {
        int n = 0;
        for (Transform* child : GameObject::Find("Stand")->transform().children())
            if (child->gameObject().name == "ChangeBurst" && !child->gameObject().destroyPending()) ++n;
        return n - 1;  // the original
    }

    const CubeGroup* cubes = nullptr;
    Prefab burstTemplate;
    GameObject* changeOriginal = nullptr;
    int listsBuilt = 0;
    int playersInitialized = 0;
};

// Skins must not share keys, templates or light colours, because ownership is stored by key, the
// selection by template name, and the colour tells the skins apart in the shop. A repeated value
// makes insert return false, and the trace names the skin at fault.
TEST_F(ShopTest, ShippedCatalogueHasSixDistinctSkinsWithResources) {
    ASSERT_GE(cubes->cubes.size(), 6u);
    std::set<std::string> keys, templates;
    std::set<std::vector<float>> lights;
    int free = 0;
    for (const Cube* skin : cubes->cubes) {
        ASSERT_NE(skin, nullptr);
        SCOPED_TRACE(skin->name);
        ASSERT_NE(skin->cubeTemplate, nullptr);
        const std::string name = skin->TemplateName();
        // The stored selection is just the template's name, so loading by that name has to lead
        // back to the very same prefab.
        EXPECT_EQ(Resources::Load("PlayersShape/" + name), skin->cubeTemplate);
        EXPECT_EQ(skin->cubeTemplate->root()->tag, "Skin");
        EXPECT_TRUE(keys.insert(skin->itemKey).second) << "shared itemKey";
        EXPECT_TRUE(templates.insert(name).second) << "shared template";
        const Color c = LightColourOf(*skin);
        // The colour is put in as a list of three numbers, which a set can order without a
        // comparison written for Color.
        EXPECT_TRUE(lights.insert({c.r, c.g, c.b}).second) << "shared light colour";
        if (skin->price == 0) ++free;
    }
    EXPECT_EQ(free, 1);
    // The level cube falls back to this skin when a stored name is unknown, so it has to ship.
    ASSERT_NE(Resources::Load("PlayersShape/PlayerDefault"), nullptr);
    EXPECT_EQ(cubes->GetItem("skinDefaultIsOwned")->price, 0);
    EXPECT_EQ(cubes->GetItem("nothing"), nullptr);
    EXPECT_EQ(cubes->GetItemSprite("nothing"), "");
}

TEST_F(ShopTest, SkinFlagsAndSelectionKeys) {
    const Cube* ruby = Skin("Ruby");
    EXPECT_FALSE(ruby->IsOpen());
    // A stored number other than 1 does not count as owned, so IsOpen is more than a test for a
    // nonzero value.
    PlayerPrefs::SetInt(ruby->itemKey, 2);
    EXPECT_FALSE(ruby->IsOpen());
    EXPECT_FALSE(ruby->IsSelected("current"));
    // Selecting also makes the skin owned, as both checks below turn true from this one call.
    ruby->SelectAsCurrent("current");
    EXPECT_TRUE(ruby->IsOpen());
    EXPECT_TRUE(ruby->IsSelected("current"));
    // The selection above went under the key "current", so the shop's own key is still empty and
    // the default name comes back.
    EXPECT_EQ(ControlledDataStored::PlayerSelectedCubeName(), "PlayerDefault");
    ControlledDataStored::SetPlayerSelectedCubeName("PlayerRuby");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerSN"), "PlayerRuby");
}

TEST_F(ShopTest, FreeSkinIsOwnedWhenTheShopOpens) {
    OpenShop();
    EXPECT_EQ(listsBuilt, 1);
    EXPECT_TRUE(Log::Contains("Cubes initialized."));
    ASSERT_EQ(GameObject::Find("List")->transform().childCount(), int(cubes->cubes.size()));
    // The skin with price 0 is marked as owned merely by opening the shop, without a tap.
    EXPECT_EQ(PlayerPrefs::GetInt("skinDefaultIsOwned"), 1);
    EXPECT_TRUE(Log::Contains("Default is open."));
    EXPECT_FALSE(Log::Contains("Ruby is open."));
    EXPECT_FALSE(Item("Default")->itemLabel->gameObject().activeSelf());
    CubeItemLabel* ruby = Item("Ruby")->itemLabel.Get();
    EXPECT_TRUE(ruby->gameObject().activeSelf());
    EXPECT_EQ(ruby->priceText->text, "30");
    EXPECT_TRUE(ruby->priceText->gameObject().activeSelf());
    EXPECT_FALSE(ruby->lockImage->gameObject().activeSelf());
    EXPECT_EQ(Item("Ruby")->cubeImage->sprite, "Diamond");
    // Opening the shop selects nothing: no selection is stored and no burst plays.
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerSN"));
    EXPECT_EQ(ChangeBursts(), 0);
}

TEST_F(ShopTest, EachItemShowsItsSkinNameColourPriceAndWhichIsOwnedAndWorn) {
    ControlledDataStored::SetPlayerSelectedCubeName("PlayerDefault");
    OpenShop();
    auto worn = [](const char* skin) { return Item(skin)->wornMark->activeSelf(); };
    // An inactive status text counts as empty, whatever id it still holds, because the player
    // cannot see it.
    auto status = [](const char* skin) -> std::string {
        const LocalizedText* s = Item(skin)->statusText.Get();
        return s->gameObject().activeSelf() ? s->textId : "";
    };
    EXPECT_EQ(Item("Ruby")->nameText->textId, "SKIN_RUBY");
    EXPECT_EQ(Item("Amethyst")->nameText->textId, "SKIN_AMETHYST");
    // The icon takes the colour of the skin's model light.
    const Color ruby = Item("Ruby")->iconImage->color;
    EXPECT_NEAR(ruby.r, 1.f, 1e-4f);
    EXPECT_NEAR(ruby.g, 0.32f, 1e-4f);
    EXPECT_NEAR(ruby.b, 0.36f, 1e-4f);
    EXPECT_EQ(status("Default"), "SHOP_WORN");
    EXPECT_TRUE(worn("Default"));
    EXPECT_EQ(status("Ruby"), "") << "an unowned skin shows its price instead";
    EXPECT_TRUE(Item("Ruby")->itemLabel->gameObject().activeSelf());
    EXPECT_FALSE(worn("Ruby"));

    // Exactly the price shown on the item, so the tap both buys the skin and puts it on.
    ResourceManager::Instance->AddDiamond(30);
    ASSERT_TRUE(ui::Press("Ruby"));
    engine->Frame(kFrame);
    EXPECT_EQ(status("Ruby"), "SHOP_WORN");
    EXPECT_TRUE(worn("Ruby"));
    EXPECT_FALSE(Item("Ruby")->itemLabel->gameObject().activeSelf());
    EXPECT_EQ(status("Default"), "SHOP_OWNED") << "the frame and check follow the worn skin";
    EXPECT_FALSE(worn("Default"));
}

// The stored skin takes the placeholder's parent, position, turn and scale. This happens on
// opening without a change burst, which is kept for taps.
TEST_F(ShopTest, ShopShowsTheStoredSkinOnTheDisplayModel) {
    ControlledDataStored::SetPlayerSelectedCubeName("PlayerSapphire");
    OpenShop();
    GameObject* model = Shop().playerShape.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, "PlayerSapphire");
    EXPECT_EQ(GameObject::Find("Placeholder"), nullptr);
    EXPECT_EQ(model->transform().parent(), &GameObject::Find("Stand")->transform());
    EXPECT_NEAR(glm::distance(model->transform().position(), Vec3(0, 1.5f, 0)), 0.f, 1e-5f);
    EXPECT_NEAR(model->transform().eulerAngles().y, 45.f, 1e-3f);
    EXPECT_EQ(model->transform().localScale, Vec3(2, 2, 2));
    EXPECT_EQ(ChangeBursts(), 0);
}

// Here an unknown name leaves the placeholder standing, unlike in a level, where the cube falls
// back to the default skin.
TEST_F(ShopTest, UnknownStoredSkinLeavesThePlaceholderInTheShop) {
    ControlledDataStored::SetPlayerSelectedCubeName("NoSuchSkin");
    OpenShop();
    ASSERT_NE(Shop().playerShape.Get(), nullptr);
    EXPECT_EQ(Shop().playerShape->name, "Placeholder");
}

// The boundary case: 30 diamonds for a price of 30 must be enough and leave 0. One diamond fewer
// is refused in the next test.
TEST_F(ShopTest, BuyingWithExactlyThePriceOwnsAndSelectsTheSkin) {
    OpenShop();
    ResourceManager::Instance->AddDiamond(30);
    ASSERT_TRUE(ui::Press("Ruby"));
    const Cube* ruby = Skin("Ruby");
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 0);
    EXPECT_TRUE(ruby->IsOpen());
    EXPECT_EQ(ControlledDataStored::PlayerSelectedCubeName(), "PlayerRuby");
    EXPECT_EQ(Shop().LastItemNameCliked, "Ruby");
    EXPECT_TRUE(Log::Contains("Diamond: 0"));
    EXPECT_TRUE(Log::Contains("sent Analys"));
    EXPECT_FALSE(Item("Ruby")->itemLabel->gameObject().activeSelf());

    GameObject* model = Shop().playerShape.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, "PlayerRuby");
    // The light of the displayed model is given the shop's own range.
    EXPECT_FLOAT_EQ(model->GetComponentInChildren<Light>()->range, ShopM::kDisplayLightRange);
    // One change burst in the skin's light colour beside the model, and the purchase burst.
    EXPECT_EQ(ChangeBursts(), 1);
    const Color light = LightColourOf(*ruby);
    // The stand also holds the model and the original burst, so both are skipped and only the copy
    // made by the purchase is checked.
    for (Transform* child : GameObject::Find("Stand")->transform().children()) {
        ParticleSystem* p = child->gameObject().GetComponent<ParticleSystem>();
        if (!p || child->gameObject().name != "ChangeBurst" || &child->gameObject() == changeOriginal)
            continue;
        EXPECT_EQ(p->startColor, light);
        EXPECT_TRUE(p->isPlaying());
        EXPECT_EQ(child->localPosition, Vec3(0, 0.2f, 0));
    }
    GameObject* buy = GameObject::Find("BuyBurst");
    ASSERT_NE(buy, nullptr);
    EXPECT_TRUE(buy->GetComponent<ParticleSystem>()->isPlaying());
    // The z of a screen point is the distance in front of the camera, so this checks how deep the
    // burst is placed whatever its place on the screen.
    EXPECT_NEAR(Camera::main()->WorldToScreenPoint(buy->transform().position()).z, ShopM::kBuyAnimationDepth,
                1e-3f);
}

TEST_F(ShopTest, RefusedPurchaseChangesNothing) {
    OpenShop();
    ResourceManager::Instance->AddDiamond(29);
    int refusals = 0;
    ResourceManager::Instance->onDecreaseDiamondFaild.AddListener([&] { ++refusals; });
    // Comparing the object itself, not its name, also catches a model replaced by another of the
    // same skin.
    GameObject* before = Shop().playerShape.Get();
    ASSERT_TRUE(ui::Press("Ruby"));
    EXPECT_TRUE(Log::Contains("Buy Failed."));
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 29);
    EXPECT_FALSE(PlayerPrefs::HasKey("skinRubyIsOwned"));
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerSN"));
    EXPECT_EQ(Shop().playerShape.Get(), before);
    EXPECT_TRUE(Item("Ruby")->itemLabel->gameObject().activeSelf());
    EXPECT_EQ(GameObject::Find("BuyBurst"), nullptr);
}

TEST_F(ShopTest, TappingTheSelectedSkinTwiceReplacesTheModelOnce) {
    OpenShop();
    GameObject* shownAtStart = Shop().playerShape.Get();
    ASSERT_NE(shownAtStart, nullptr);
    EXPECT_EQ(shownAtStart->name, "PlayerDefault");
    // The first tap of a visit replaces the model even for the skin already shown.
    ASSERT_TRUE(ui::Press("Default"));
    GameObject* first = Shop().playerShape.Get();
    EXPECT_NE(first, shownAtStart);
    ASSERT_TRUE(ui::Press("Default"));
    EXPECT_EQ(Shop().playerShape.Get(), first);
    EXPECT_EQ(ChangeBursts(), 1);
    int models = 0;
    // No frame runs between the taps, so a replaced model may still be in the scene waiting to be
    // destroyed. Counting it would give two models instead of one.
    for (GameObject* skin : GameObject::FindGameObjectsWithTag("Skin"))
        if (!skin->destroyPending()) ++models;
    EXPECT_EQ(models, 1);
    EXPECT_EQ(ControlledDataStored::PlayerSelectedCubeName(), "PlayerDefault");
}

TEST_F(ShopTest, ConvertingDiamondsToEnergy) {
    OpenShop();
    // With energy at its unlimited value the button does nothing.
    ResourceManager::Instance->AddEnergy(0);
    ResourceManager::Instance->AddDiamond(10);
    Shop().ConvertDiamondToEnergy();
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 10);
    // An old save with little energy spends 5 diamonds, or shows the form when it lacks them.
    PlayerPrefs::SetInt("Energy", 50);
    Shop().ConvertDiamondToEnergy();
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 5);
    EXPECT_EQ(ResourceManager::Instance->GetEnergy(), ResourceManager::kUnlimitedEnergy);
    PlayerPrefs::SetInt("Energy", 50);
    // Brings the 5 diamonds left down to 2, fewer than the 5 a conversion costs, so the next call
    // must leave them untouched.
    ResourceManager::Instance->DecreaseDiamond(3);
    Shop().ConvertDiamondToEnergy();
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 2);
    EXPECT_TRUE(GameObject::Find("NeedDiamonds") != nullptr);
}

TEST_F(ShopTest, LevelCubeWearsTheSkinSelectedInTheShop) {
    OpenShop();
    ResourceManager::Instance->AddDiamond(60);
    ASSERT_TRUE(ui::Press("Emerald"));
    // Loading the level replaces the shop scene, so from here on only the stored name can tell the
    // cube which skin to wear.
    ASSERT_TRUE(engine->LoadSceneNow("lvl1"));
    engine->Frame(kFrame);
    engine->Frame(kFrame);
    GameObject* cube = GameObject::Find("Player");
    ASSERT_NE(cube, nullptr);
    InitializePlayer* init = cube->GetComponent<InitializePlayer>();
    GameObject* model = init->playerShape.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, "PlayerEmerald");
    EXPECT_EQ(model->transform().parent(), &cube->transform());
    EXPECT_EQ(model->transform().localPosition, Vec3(0, 0, 0));
    EXPECT_EQ(model->transform().localScale, Vec3(1, 1, 1));
    EXPECT_EQ(cube->transform().Find("PlayerShape"), nullptr);
    // Still one after two frames: the event is raised once for a cube, not on every frame.
    EXPECT_EQ(playersInitialized, 1);
    EXPECT_TRUE(Log::Contains("1"));
    const Color light = LightColourOf(*Skin("Emerald"));
    EXPECT_EQ(init->trailRenderer->startColor, light);
    EXPECT_EQ(init->trailRenderer->endColor, light);
}

// A name with no matching prefab must not leave the cube bare. The default model takes the
// placeholder's place, a warning names the missing path, and the trail takes its colour from the
// default skin's light.
TEST_F(ShopTest, LevelCubeWithAStaleSelectionWearsTheDefaultSkin) {
    ControlledDataStored::SetPlayerSelectedCubeName("RemovedSkin");
    ASSERT_TRUE(engine->LoadSceneNow("lvl1"));
    engine->Frame(kFrame);
    InitializePlayer* init = GameObject::Find("Player")->GetComponent<InitializePlayer>();
    ASSERT_NE(init->playerShape.Get(), nullptr);
    EXPECT_EQ(init->playerShape->name, "PlayerDefault");
    EXPECT_TRUE(Log::Contains(
        LogLevel::Warning, "InitializePlayer: no skin \"PlayersShape/RemovedSkin\"; wearing PlayerDefault."));
    EXPECT_EQ(init->trailRenderer->startColor, LightColourOf(*Skin("Default")));
}

}  // namespace
}  // namespace marbo::game
