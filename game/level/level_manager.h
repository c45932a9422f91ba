#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/level/level_group.h"

namespace marbo::game {

class WinMenuManager;

/// Carries out the level run's outcomes: losing, winning (stars, opening the following levels, paying the
/// collected diamonds into the wallet, filling the win panel), restarting, leaving and skipping. One per
/// level scene, next to LevelStates.
class LevelManager : public marbo::Component {
    MARBO_COMPONENT(LevelManager)
  public:
    /// The current scene's instance (set on creation, cleared when it is destroyed).
    static LevelManager* Instance;

    /// Diamonds a skip costs.
    static constexpr int kSkipLevelPrice = 25;

    /// The catalogue.
    const LevelGroup* levelGroup = nullptr;
    /// The catalogue entry of the active scene; null when the scene has none. Set on creation.
    const StarLevel* thisLevelData = nullptr;
    /// The entry's index in `levelGroup->levels`; -1 when not found. Set on creation.
    int levelIndex = -1;
    /// Invoked when the level is lost (after `losePanel` is shown).
    marbo::Event onLoseLevel;
    /// The win panel of this scene.
    marbo::Handle<WinMenuManager> winMenuManager;
    /// Invoked when the level is won (after `winPanel` is shown).
    marbo::Event onWinLevel;
    /// Optional panels shown on losing and on winning; the win panel should be the win menu's object (or hold
    /// it), so its star sequence can run.
    marbo::Handle<marbo::GameObject> losePanel;
    marbo::Handle<marbo::GameObject> winPanel;

    /// State Lose, time scale 0, the lose panel and onLoseLevel, log "Lose !". Repeats all of it when called
    /// again.
    void LoseLevel();
    /// State Win; pays the run's diamonds in; opens the following levels; stores the first star and opens
    /// this level; the second star when no diamond is left on the board, the third within the move limit
    /// (stars already earned are kept); fills and shows the win panel; log "Win Level !".
    void WinLevel();
    /// Time scale 1 and loads the active scene again (by build index; by name when it has none).
    void RestartLevel();
    /// Time scale 1 and loads the main menu "Start".
    void ExitLevel();
    /// Spends 25 diamonds; when granted: state Win, opens the following levels (no star for this one) and
    /// loads the next entry's scene if there is one. Refused: nothing changes (the wallet has notified). Does
    /// nothing in a scene that has no catalogue entry.
    void SkipLevel();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(marbo::TypeBuilder<LevelManager>& t);

  private:
    void FindLevelData();
    bool m_levelDataFound = false;
};

/// Diamonds still on the board: live objects tagged "Diamond" not waiting to be destroyed.
int CountDiamondsOnBoard();

}  // namespace marbo::game
