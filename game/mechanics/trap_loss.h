#pragma once
#include "engine/core/game_object.h"

namespace marbo::game {

/// True for the player cube, which board behaviours recognise by its object name.
inline bool IsPlayer(const marbo::GameObject& other) { return other.name == "Player"; }

/// Loses the level while it is still being played. A trap that closes after the run has ended (lost by a
/// fall, or won on the finish) changes nothing, so a run ends once and a won run is never lost.
void LoseWhilePlaying();

}  // namespace marbo::game
