#include "game/startup/first_run.h"

#include "game/save/resource_manager.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(FirstRun)

void FirstRun::Start() {
    StartCoroutine(RunFirstStart());
}

Coroutine FirstRun::RunFirstStart() {
    co_await WaitForFixedUpdate{};
    SaveKeys::kIsPlayTutorial.Set(1);
    if (SaveKeys::kIsFirstRunOfGame.Get() == 1) GrantFirstRun();
    GameObject::Destroy(&gameObject());
}

void FirstRun::GrantFirstRun() {
    if (UpdateInitializer* upgrade = updateInitializer.Get()) upgrade->InitializeUpdates();
    if (ResourceManager* wallet = ResourceManager::Instance) {
        // A converted older save that already holds a currency gets no grant of it.
        if (wallet->GetEnergy() <= 0) wallet->AddEnergy(firstEnergy);
        if (wallet->GetDiamond() <= 0) wallet->AddDiamond(firstDiamond);
    }
    if (levelGroupSeasonOne && !levelGroupSeasonOne->levels.empty() && levelGroupSeasonOne->levels[0])
        levelGroupSeasonOne->levels[0]->Open();
    if (GameObject* tutorial = menuTutorial.Get()) tutorial->SetActive(true);
    SaveKeys::kIsFirstRunOfGame.Set(0);
}

}  // namespace marbo::game
