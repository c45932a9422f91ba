/*
 * Turns a trigger entry by the object named "Player" into a delayed load of the "start" scene, run
 * as a coroutine so the game goes on during the wait.
 */
#include "game/level/end_season_script.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(EndSeasonScript)

void EndSeasonScript::OnTriggerEnter(GameObject& other) {
    if (other.name == "Player") StartCoroutine(LoadMenu());
}

Coroutine EndSeasonScript::LoadMenu() {
    co_await WaitForSeconds{static_cast<float>(waitSeconds)};
    SceneManager::LoadScene("start");
}

}  // namespace marbo::game
