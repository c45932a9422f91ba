/*
 * Fills the hint panel once at scene start and unlocks it when the player pays. Start and BuyHint
 * each look the hint up afresh from the current level's data, and both reach ShowHint, which swaps
 * the offer for the picture. The picture is already copied under its holder at start, so a
 * purchase only has to reveal it.
 */
#include "game/hud/hint_menu.h"

#include <string>

#include "engine/core/asset.h"
#include "engine/core/log.h"
#include "engine/text/shown_number.h"
#include "game/level/hint.h"
#include "game/level/level_manager.h"
#include "game/save/resource_manager.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(HintMenu)

namespace {

const Hint* CurrentHint() {
    const LevelManager* manager = LevelManager::Instance;
    return manager && manager->thisLevelData ? manager->thisLevelData->hint : nullptr;
}

}  // namespace

void HintMenu::Start() {
    const Hint* hint = CurrentHint();
    if (!hint) {
        Log::Warning("HintMenu: this level has no hint");
        return;
    }
    if (Text* price = showHintPriceText.Get()) price->text = ShownNumber(hint->price);
    GameObject* holder = hintTransform.Get();
    // A hint without a picture still shows its price and can be bought; only the copy is skipped.
    if (holder && hint->hintObject && hint->hintObject->root()) {
        GameObject* picture = GameObject::Instantiate(*hint->hintObject->root(), &holder->transform(), false);
        picture->transform().localScale = Vec3(1, 1, 1);
        picture->transform().localPosition = Vec3(0, 0, 0);
        picture->SetActive(true);
    }
    if (hint->IsOpen()) ShowHint();
}

void HintMenu::BuyHint() {
    const Hint* hint = CurrentHint();
    ResourceManager* wallet = ResourceManager::Instance;
    if (!hint || !wallet) {
        Log::Warning("HintMenu: no hint or no wallet to buy it with");
        return;
    }
    // The flag is stored only after the wallet accepts the price, so a refused payment leaves the
    // hint locked and the offer in place.
    if (wallet->DecreaseDiamond(hint->price)) {
        hint->Open();
        ShowHint();
        Log::Info("Hint purchased");
    } else {
        onBuyFailed.Invoke();
        Log::Info("Hint purchased failled");
    }
}

void HintMenu::ShowHint() {
    if (GameObject* offer = buyHintMenu.Get()) offer->SetActive(false);
    if (GameObject* holder = hintTransform.Get()) holder->SetActive(true);
}

}  // namespace marbo::game
