/*
 * Runs the gem's pickup in two stages: entering gives the reward and starts the effects, leaving
 * restores the light and destroys the object. Whatever must outlast the gem is detached from it
 * during the first stage.
 */
#include "game/mechanics/diamond.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "game/level/level_states.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(diamond)

void diamond::Start() {
    m_voice = gameObject().GetComponentInChildren<AudioSource>();
    AudioSource* voice = m_voice.Get();
    // Without this return an empty list would still be indexed below; the source then keeps the
    // clip it already has.
    if (!voice || destroySounds.empty()) return;
    const int index = Random::Range(0, static_cast<int>(destroySounds.size()));
    voice->SetClip(destroySounds[static_cast<size_t>(index)]);
}

void diamond::OnTriggerEnter(GameObject& other) {
    // Entering is the pickup; the diamond is removed only when the cube leaves, so it must not count twice.
    if (other.name != "Player" || m_collected) return;
    m_collected = true;
    if (LevelStates::Instance) LevelStates::Instance->DiamondCollected(1);

    if (Light* light = other.GetComponentInChildren<Light>()) {
        // The colour must be saved before it is overwritten, because the exit handler restores it
        // from here.
        playerDefultColor = light->color;
        light->color = Color{0, 0, 1, 1};
    }

    if (GameObject* burst = destroyParticle.Get()) {
        // Unparented so that destroying the diamond does not take the burst with it.
        burst->transform().SetParent(nullptr, true);
        if (ParticleSystem* particles = burst->GetComponent<ParticleSystem>()) particles->Play();
    }

    if (AudioSource* voice = m_voice.Get()) {
        voice->Play();
        // A voice on a child outlives the diamond long enough to finish its sound.
        if (&voice->gameObject() != &gameObject()) {
            // This has to come before the shape is hidden, in case the voice sits beneath it. A
            // voice on the diamond's own object stays attached and goes when the cube leaves.
            voice->transform().SetParent(nullptr, true);
            GameObject::Destroy(&voice->gameObject(), kVoiceLifetime);
        }
    }

    if (GameObject* shape = diamondShape.Get()) shape->SetActive(false);
    Log::Info("one Diamond Collected");
}

void diamond::OnTriggerExit(GameObject& other) {
    if (other.name != "Player") return;
    // Without the `m_collected` test, an exit with no counted entry would write a colour that was
    // never saved.
    if (Light* light = other.GetComponentInChildren<Light>(); light && m_collected)
        light->color = playerDefultColor;
    GameObject::Destroy(&gameObject());
}

}  // namespace marbo::game
