#include "game/menus/cube_item.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/menus/shop_m.h"
#include "game/save/resource_manager.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(CubeItem)

void CubeItem::Initialize(const Cube* inputCube) {
    cube = inputCube;
    if (!cube) return;
    if (Image* image = cubeImage.Get()) image->sprite = cube->sprite;
    if (cube->price == 0) cube->Open();
    if (cube->IsOpen()) Log::Info(cube->name + " is open.");
    UpdateView();
}

void CubeItem::UpdateView() {
    CubeItemLabel* label = itemLabel.Get();
    if (!cube || !label) return;
    if (cube->IsOpen())
        label->gameObject().SetActive(false);
    else
        label->SetPrice(cube->price);
}

void CubeItem::Select() {
    if (!cube) return;
    if (cube->IsOpen()) {
        UpdateView();
        if (ShopM::Instance) ShopM::Instance->SelectCubeItem(cube);
        return;
    }
    Buy();
}

void CubeItem::Buy() {
    if (!cube) return;
    ResourceManager* wallet = ResourceManager::Instance;
    if (!wallet || !wallet->DecreaseDiamond(cube->price)) {
        Log::Info("Buy Failed.");
        return;
    }
    cube->Open();
    UpdateView();
    Select();
    if (ShopM* shop = ShopM::Instance) {
        shop->SelectCubeItem(cube);
        shop->PlayBuyAnimation();
    }
    SendPurchaseReport();
}

void CubeItem::SendPurchaseReport() {
    Log::Info("sent Analys");
}

}  // namespace marbo::game
