#pragma once
// How moves are counted: LevelStates counts a move in PlayerMoved(). At scene start it takes the player
// cube's `onJump` list (PlayerJumpDotween::FindPlayerOnJump) and, when the scene has a cube, adds PlayerMoved
// to it as a listener owned by this component; a scene without a cube counts no moves. PlayerMoved is also a
// public operation, so a scene may bind a notification list to it directly.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The level run's counters and state, one per level scene (also used by the endless modes).
class LevelStates : public marbo::Component {
    MARBO_COMPONENT(LevelStates)
  public:
    /// The run's state, held as a 32-bit int.
    enum class State : int32_t { Playing = 0, Lose = 1, Win = 2 };

    /// The current scene's instance (set on creation, cleared when it is destroyed).
    static LevelStates* Instance;

    /// Diamonds collected in this run; change it through DiamondCollected.
    int numberOfCollectedDiamond = 0;
    /// Landing hops made in this run; change it through PlayerMoved.
    int numberOfPlayerMoves = 0;
    /// Invoked after every counted move.
    marbo::Event onPlayerNumberMoveChange;
    /// The run's state; written by the level manager, the finish platform and the endless modes.
    State state = State::Playing;

    int NumberOfCollectedDiamond() const { return numberOfCollectedDiamond; }
    int NumberOfPlayerMoves() const { return numberOfPlayerMoves; }

    /// Counts one move and invokes onPlayerNumberMoveChange. Listens to the cube's landing hops only.
    void PlayerMoved();
    /// Adds `number` collected diamonds; notifies nobody.
    void DiamondCollected(int number);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(marbo::TypeBuilder<LevelStates>& t);
};

}  // namespace marbo::game

MARBO_ENUM(marbo::game::LevelStates::State, "Playing", "Lose", "Win");

inline void marbo::game::LevelStates::Describe(marbo::TypeBuilder<LevelStates>& t) {
    t.Field("numberOfCollectedDiamond", &LevelStates::numberOfCollectedDiamond)
        .Field("numberOfPlayerMoves", &LevelStates::numberOfPlayerMoves)
        .Field("onPlayerNumberMoveChange", &LevelStates::onPlayerNumberMoveChange)
        .Field("state", &LevelStates::state);
    t.Method("PlayerMoved", &LevelStates::PlayerMoved)
        .Method("DiamondCollected", &LevelStates::DiamondCollected);
}
