#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/level/level_group.h"
#include "game/startup/update_initializer.h"

namespace marbo::game {

/// The main menu's one-shot first-run step. Just after the scene's first physics step it records that the
/// tutorial stage is over ("IsPlayTutorial" = 1, on every start); on the very first start of the game it also
/// upgrades an older save, grants the starting energy and diamonds (each only when the wallet holds none),
/// opens the first level and shows the menu tutorial. Then it removes its own object.
class FirstRun : public marbo::Component {
    MARBO_COMPONENT(FirstRun)
  public:
    /// The level catalogue; its first entry is opened on the first run.
    const LevelGroup* levelGroupSeasonOne = nullptr;
    /// Energy granted on the first run.
    int firstEnergy = 17;
    /// Diamonds granted on the first run.
    int firstDiamond = 20;
    /// The main menu's tutorial overlay, shown on the first run.
    marbo::Handle<marbo::GameObject> menuTutorial;
    /// The save upgrade.
    marbo::Handle<UpdateInitializer> updateInitializer;

    void Start() override;

    static void Describe(marbo::TypeBuilder<FirstRun>& t) {
        t.Field("levelGroupSeasonOne", &FirstRun::levelGroupSeasonOne)
            .Field("firstEnergy", &FirstRun::firstEnergy)
            .Field("firstDiamond", &FirstRun::firstDiamond)
            .Field("menuTutorial", &FirstRun::menuTutorial)
            .Field("updateInitializer", &FirstRun::updateInitializer);
    }

  private:
    marbo::Coroutine RunFirstStart();
    /// The grants and the first level of the very first start.
    void GrantFirstRun();
};

}  // namespace marbo::game
