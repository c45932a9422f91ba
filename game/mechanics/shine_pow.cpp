/*
 * The trigger only latches a flag; Update does the starting, and each coroutine walks the shared
 * ground list at its own pace.
 */
#include "game/mechanics/shine_pow.h"

#include "engine/core/game_object.h"
#include "game/mechanics/glow_strips.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(ShinePow)

void ShinePow::OnTriggerEnter(GameObject& other) {
    if (other.name == "Player") isin = true;
}

void ShinePow::Update() {
    if (isin) StartCoroutine(Chase());
}

Coroutine ShinePow::Chase() {
    // The loop keeps its place in the vector across the waits, so grounds must not be resized
    // while a chase is running.
    for (const Handle<GameObject>& ground : grounds) {
        if (GameObject* o = ground.Get()) SetGlow(*o, {0, 50, 240});
        co_await WaitForSeconds{kGlowSeconds};
        // The handle is resolved again because the object may have gone during the wait.
        if (GameObject* o = ground.Get()) SetGlow(*o, {0, 0, 0});
    }
}

}  // namespace marbo::game
