#pragma once
#include "engine/core/event.h"

namespace marbo::game {

/// Returns the landing-hop notification list (`onJump`) of the player cube in the loaded scenes, or nullptr
/// when there is no cube.
using PlayerJumpEventFinder = marbo::Event* (*)();

/// Installs how LevelStates finds the cube's `onJump`. The cube's module installs it (before any LevelStates
/// starts, e.g. from the cube's Awake or the game's type registration); null removes it.
void SetPlayerJumpEventFinder(PlayerJumpEventFinder finder);

/// The cube's `onJump` through the installed finder; nullptr when none is installed or there is no cube.
marbo::Event* FindPlayerJumpEvent();

}  // namespace marbo::game
