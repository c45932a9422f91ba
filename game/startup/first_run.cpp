#include "game/startup/first_run.h"

#include "engine/store/write_batch.h"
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
    // The grants and the flag that marks them given reach the store together: a game killed half-way
    // through starts the next time with either the whole first run or none of it.
    WriteBatch batch;
    if (UpdateInitializer* upgrade = updateInitializer.Get()) upgrade->InitializeUpdates();
    if (ResourceManager* wallet = ResourceManager::Instance) {
        // A converted older save that already holds a currency gets no grant of it.
        if (wallet->GetEnergy() <= 0) wallet->AddEnergy(firstEnergy);
        if (wallet->GetDiamond() <= 0) wallet->AddDiamond(firstDiamond);
    }
    const StarLevel* first = levelGroupSeasonOne && !levelGroupSeasonOne->levels.empty()
                                 ? levelGroupSeasonOne->levels[0]
                                 : nullptr;
    if (first) first->Open();
    // The welcome asks the player to choose a first level: once the guided first level is won it is
    // out of place.
    if (GameObject* tutorial = menuTutorial.Get(); tutorial && !(first && first->IsGetFirstStar()))
        tutorial->SetActive(true);
    SaveKeys::kIsFirstRunOfGame.Set(0);
}

}  // namespace marbo::game
