/*
 * Trades diamonds for energy through the wallet, taking payment before the gain; without a wallet
 * nothing happens.
 */
#include "game/save/convert_menu.h"

#include "game/save/resource_manager.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(ConvertMenu)

void ConvertMenu::ConvertDiamondToEnergy() {
    ResourceManager* wallet = ResourceManager::Instance;
    if (wallet && wallet->DecreaseDiamond(kDiamondPrice)) wallet->AddEnergy(kEnergyGain);
}

}  // namespace marbo::game
