/*
 * Start resolves the target and prepares the explosion, Update steers anew each frame from the
 * current positions, and OnTriggerEnter ends the flight. The explosion copy is made in advance, so
 * the hit only has to move and activate it.
 */
#include "game/mechanics/shahab.h"

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "game/level/level_manager.h"
#include "game/level/level_states.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(Shahab)

void Shahab::Start() {
    pp = player;
    sp = &gameObject();
    if (const GameObject* cube = pp.Get())
        dist = glm::distance(cube->transform().position(), transform().position());
    if (const GameObject* sample = expoSample.Get()) expo = GameObject::Instantiate(*sample);
}

void Shahab::Update() {
    const GameObject* cube = pp.Get();
    if (!cube) return;
    const Vec3 target = cube->transform().position();
    const Vec3 self = transform().position();
    dist = glm::distance(target, self);
    // At zero distance there is no direction, and the divisions below would be by zero.
    if (dist <= 0.f) return;
    // Dividing by the distance gives a unit direction before jitter: an offset of (3, 0, 4) has
    // length 5 and gives (0.6, 0, 0.8). The jitter is not normalised away, so the actual speed
    // varies a little around kSpeed.
    x = (target.x - self.x) / dist + Random::Range(-kJitter, kJitter);
    y = (target.y - self.y) / dist + Random::Range(-kJitter, kJitter);
    z = (target.z - self.z) / dist;
    v = Vec3(x, y, z);
    transform().SetPosition(self + v * (kSpeed * Time::deltaTime()));
}

void Shahab::OnTriggerEnter(GameObject& other) {
    if (gameObject().destroyPending()) return;  // one body per meteor, even when several meet it in one step
    // Without a LevelStates instance this is false, and the shield then stops the meteor.
    const bool playing = LevelStates::Instance && LevelStates::Instance->state == LevelStates::State::Playing;
    if (other.name == "EndGameSheild" && playing) return;
    if (GameObject* blast = expo.Get()) {
        // Positioned before activation, so the explosion does not first show at the template's
        // place.
        blast->transform().SetPosition(transform().position());
        blast->SetActive(true);
    }
    if (other.name == "Player" && LevelManager::Instance) LevelManager::Instance->LoseLevel();
    GameObject::Destroy(&gameObject());
}

}  // namespace marbo::game
