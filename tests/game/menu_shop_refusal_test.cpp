// A skin the player cannot pay for, tapped in the shipped menu's shop: the missing-diamonds message shows
// and closes again.
#include "game/save/resource_manager.h"
#include "tests/game/menu_main_fixture.h"

namespace marbo::game::test {
namespace {

using MenuShopRefusalTest = MainMenuTest;

TEST_F(MenuShopRefusalTest, ARefusedPurchaseShowsTheMissingDiamondsMessage) {
    LoadMenu();
    ResourceManager& wallet = *ResourceManager::Instance;
    ASSERT_TRUE(wallet.DecreaseDiamond(wallet.GetDiamond()));
    ASSERT_TRUE(ui::Press("ShopButton"));
    Frames(2);
    Transform* form = menu->shop->transform().Find("NeedDiamondForm");
    ASSERT_NE(form, nullptr);
    GameObject* message = &form->gameObject();
    EXPECT_FALSE(message->activeSelf());

    ASSERT_TRUE(ui::Press("Ruby"));
    Frames(2);
    EXPECT_TRUE(message->activeInHierarchy()) << "a refused purchase must say why";
    EXPECT_FALSE(PlayerPrefs::HasKey("skinRubyIsOwned"));

    ASSERT_TRUE(ui::Press("NeedDiamondFormOk"));
    EXPECT_FALSE(message->activeSelf());
}

}  // namespace
}  // namespace marbo::game::test
