/*
 * Shows one skin in the shop as priced, owned or worn, and handles its purchase and selection.
 * Initialize must supply the skin first; until then the other methods do nothing. Selecting an
 * unowned skin goes through buying, which pays, opens the skin and comes back to selection. Each
 * frame the item compares the player's chosen skin with what it last drew, so choosing another
 * item also clears the mark here.
 */
#include "game/menus/cube_item.h"

#include <cctype>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/text/localization.h"
#include "game/menus/shop_m.h"
#include "game/save/resource_manager.h"
#include "game/skins/controlled_data_stored.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(CubeItem)

namespace {

// The colour a skin glows in: its model's first light.
std::optional<Color> SkinColour(const Cube& cube) {
    const GameObject* root = cube.cubeTemplate ? cube.cubeTemplate->root() : nullptr;
    if (!root) return std::nullopt;
    // Walks the model with an explicit stack, parents before their children. The child added last
    // is visited first, which matters if the model has several lights.
    std::vector<const Transform*> open{&root->transform()};
    while (!open.empty()) {
        const Transform* t = open.back();
        open.pop_back();
        if (const Light* light = t->gameObject().GetComponent<Light>()) return light->color;
        for (const Transform* child : t->children()) open.push_back(child);
    }
    return std::nullopt;
}

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void CubeItem::Initialize(const Cube* inputCube) {
    cube = inputCube;
    if (!cube) return;
    if (Image* image = cubeImage.Get()) image->sprite = cube->sprite;
    // A model without a light leaves the icon's colour as it was; otherwise the alpha is forced to
    // 1 so the icon is opaque.
    if (Image* icon = iconImage.Get())
        if (const std::optional<Color> c = SkinColour(*cube)) icon->color = Color{c->r, c->g, c->b, 1.f};
    // The text id is built from the skin's name: "Neon" would look up "SKIN_NEON".
    ShowText(nameText.Get(), "SKIN_" + Upper(cube->name));
    // Free skins are opened before the view is drawn, so they appear as owned from the start.
    if (cube->price == 0) cube->Open();
    if (cube->IsOpen()) Log::Info(cube->name + " is open.");
    UpdateView();
}

void CubeItem::ShowText(LocalizedText* text, const std::string& id) {
    if (!text) return;
    text->textId = id;
    // Called directly so that the new id takes effect now, without waiting for a language change.
    text->ChangedLanguage(Localization::CurrentLanguage());
}

void CubeItem::Update() {
    if (cube && cube->IsOpen() &&
        (ControlledDataStored::PlayerSelectedCubeName() == cube->TemplateName()) != m_worn)
        UpdateView();
}

void CubeItem::UpdateView() {
    CubeItemLabel* label = itemLabel.Get();
    if (!cube || !label) return;
    const bool owned = cube->IsOpen();
    // Remembers what is drawn; Update compares against it and redraws only on a difference.
    m_worn = owned && ControlledDataStored::PlayerSelectedCubeName() == cube->TemplateName();
    if (owned)
        label->gameObject().SetActive(false);
    else
        label->SetPrice(cube->price);
    if (GameObject* mark = wornMark.Get()) mark->SetActive(m_worn);
    if (LocalizedText* status = statusText.Get()) {
        status->gameObject().SetActive(owned);
        if (owned) ShowText(status, m_worn ? "SHOP_WORN" : "SHOP_OWNED");
    }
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
    // The payment is the condition: if there is no wallet or it refuses, the skin stays closed and
    // nothing else changes.
    if (!wallet || !wallet->DecreaseDiamond(cube->price)) {
        Log::Info("Buy Failed.");
        return;
    }
    // Must come before Select, which sends a skin that is not open back to Buy and would charge
    // for it again.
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
