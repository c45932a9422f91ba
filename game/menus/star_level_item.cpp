/*
 * Ties one catalogue entry to its button: Initialize stores the entry and redraws the label, and a
 * tap runs LoadLevel. Drawing and loading each ask the entry whether it is open, so LoadLevel does
 * not rely on what the face shows.
 */
#include "game/menus/star_level_item.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/save/resource_manager.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(StarLevelItem)

void StarLevelItem::Initialize(const StarLevel* inputLevel, int number) {
    level = inputLevel;
    levelNumber = number;
    UpdateItemView();
}

void StarLevelItem::UpdateItemView() {
    StarLevelItemLabel* label = itemLabel.Get();
    if (!label) return;
    if (level && level->IsOpen())
        label->Unlock(level, levelNumber);
    else
        label->Lock();
}

void StarLevelItem::LoadLevel() {
    Log::Info("load level is called.");
    // A missing entry counts as locked, as it does in UpdateItemView.
    if (!level || !level->IsOpen()) return;
    Log::Info("level is open.");
    // Loads cost no energy; the spend still goes through the wallet so its displays hear of it.
    if (ResourceManager* wallet = ResourceManager::Instance; wallet && !wallet->DecreaseEnergy(0)) {
        // Reached only when a wallet exists and refuses; without a wallet the level still loads.
        Log::Info("Not Enough Energy :(");
        return;
    }
    Log::Info("start to load level:" + level->levelSceneName);
    SceneManager::LoadScene(level->levelSceneName);
}

}  // namespace marbo::game
