/*
 * Connects the wallet's two failure events to two panels, so that a failed spend of diamonds or
 * energy opens the matching one. The subscription is made once, in Start, and is left out when
 * there is no wallet. The Hide methods close the panels again and touch nothing in the wallet.
 */
#include "game/hud/message_manager.h"

#include "engine/core/log.h"
#include "game/save/resource_manager.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(MessageManager)

namespace {

// An empty handle makes this a no-op, so a scene may leave out either panel.
void SetShown(const Handle<GameObject>& panel, bool shown) {
    if (GameObject* object = panel.Get()) object->SetActive(shown);
}

}  // namespace

void MessageManager::Start() {
    ResourceManager* wallet = ResourceManager::Instance;
    if (!wallet) {
        Log::Warning("MessageManager: no wallet to listen to");
        return;
    }
    wallet->onDecreaseDiamondFaild.AddListener(this, &MessageManager::ShowNeedDiamond);
    wallet->onDecreaseEnergyFaild.AddListener(this, &MessageManager::ShowNeedEnergy);
}

void MessageManager::ShowNeedDiamond() {
    SetShown(needDiamond, true);
}

void MessageManager::ShowNeedEnergy() {
    SetShown(needEnergy, true);
}

void MessageManager::HideNeedDiamond() {
    SetShown(needDiamond, false);
}

void MessageManager::HideNeedEnergy() {
    SetShown(needEnergy, false);
}

}  // namespace marbo::game
