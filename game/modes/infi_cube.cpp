/*
 * Lets a tile lay and lift its own successor, placing it from this tile's position rather than
 * from a shared path end. The trigger handler creates the copy and sets fly, and Update then
 * raises that copy, not this tile. Both the rise and the timed speed-up use the run's shared
 * speed.
 */
#include "game/modes/infi_cube.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "game/modes/endless_path.h"
#include "game/modes/infi_by_colide.h"
#include "game/modes/infi_game_varibels.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(infiCube)

void infiCube::Start() {
    GameObject::Destroy(&gameObject(), kLifetime);
    StartCoroutine(RepeatSpeedUp());
}

Coroutine infiCube::RepeatSpeedUp() {
    co_await WaitForSeconds{kFirstSpeedUp};
    // The loop has no exit of its own; Start has already scheduled the object's removal at 5 s,
    // just when a second speed-up would fall due.
    for (;;) {
        speedUp();
        co_await WaitForSeconds{kSpeedUpEvery};
    }
}

void infiCube::speedUp() {
    if (InfiGameVaribels::Instance) InfiGameVaribels::Instance->speed += kSpeedUp;
}

void infiCube::Update() {
    GameObject* spawned = copy.Get();
    if (!fly || !spawned || !InfiGameVaribels::Instance) return;
    Vec3 p = spawned->transform().position();
    // The copy rests at the first height above -4 that it reaches, without being snapped back.
    if (p.y > kTileRestY) return;
    p.y += InfiGameVaribels::Instance->speed * Time::deltaTime();
    spawned->transform().SetPosition(p);
}

void infiCube::OnTriggerEnter(GameObject& other) {
    if (other.name == "Combin") {
        const GameObject* original = sample.Get();
        if (!original) return;
        GameObject* spawned = GameObject::Instantiate(*original);
        const Vec3 here = transform().position();
        const bool alongX = Random::Range(1, 3) == 1;
        // The copy starts at -6, the height other path tiles are laid at, so it has two units to
        // rise.
        spawned->transform().SetPosition(alongX ? Vec3(here.x - 1, infiByColide::kLayY, here.z)
                                                : Vec3(here.x, infiByColide::kLayY, here.z - 1));
        spawned->SetActive(true);
        copy = Handle<GameObject>(spawned);
        fly = true;
    } else if (other.name == "Player") {
        StartCoroutine(Fall());
    }
}

Coroutine infiCube::Fall() {
    co_await WaitForSeconds{kFallDelay};
    // The flag governs the copy, so clearing it ends the copy's rise as this tile starts to fall.
    fly = false;
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->isKinematic = false;
}

}  // namespace marbo::game
