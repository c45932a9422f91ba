/*
 * Settles once, at scene start, whether this tile is live, and the trigger handler then acts on
 * that stored answer. The flag is not cleared by a hit, so each new entry of the player plays the
 * burst again.
 */
#include "game/mechanics/expo_lvl6.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/mechanics/level_random.h"
#include "game/mechanics/trap_loss.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(expoLvl6)

void expoLvl6::Start() {
    // Without the chooser object or its component the tile stays dead, whatever its number.
    const GameObject* chooser = Rand.Get();
    const random* choice = chooser ? chooser->GetComponent<random>() : nullptr;
    fire = choice && choice->rand == no;
}

void expoLvl6::OnTriggerEnter(GameObject& other) {
    if (!fire || !IsPlayer(other)) return;
    if (GameObject* burst = partic.Get())
        if (ParticleSystem* particles = burst->GetComponent<ParticleSystem>()) particles->Play();
    if (GameObject* cube = player.Get())
        if (MeshRenderer* look = cube->GetComponentInChildren<MeshRenderer>())
            look->material()->SetColor("_EmissionColor", Color{0, 0, 0, 1});
}

}  // namespace marbo::game
