#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/level/win_menu_manager.h"

namespace marbo::game {

/// The interstitial between levels, on the win panel's next-level button: every `levelsBetweenAds`-th
/// level left this way (counted in the store, so quitting does not reset it) shows an interstitial when one
/// is ready, and the next level loads when it closes. With no ad ready the next level loads at once and the
/// count waits for the next chance. Never in the guided first level. A second press while an ad is up goes
/// on at once, so an ad that never reports its close cannot hold the player.
class LevelInterstitial : public marbo::Component {
    MARBO_COMPONENT(LevelInterstitial)
  public:
    marbo::Handle<WinMenuManager> winMenuManager;
    int levelsBetweenAds = 3;

    /// The next-level button's action.
    void LoadNextLevel();

    static void Describe(marbo::TypeBuilder<LevelInterstitial>& t) {
        t.Field("winMenuManager", &LevelInterstitial::winMenuManager)
            .Field("levelsBetweenAds", &LevelInterstitial::levelsBetweenAds);
        t.Method("LoadNextLevel", &LevelInterstitial::LoadNextLevel);
    }

  private:
    void GoOn();

    bool m_adShowing = false;
};

}  // namespace marbo::game
