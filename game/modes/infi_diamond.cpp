/*
 * Handles a diamond's pickup in two stages: entering credits it and starts the effects, and
 * leaving destroys the object. The burst and voice are detached on entry so that they can outlast
 * the diamond, each with its own timed removal. Start picks the sound beforehand, so entry only
 * has to play it.
 */
#include "game/modes/infi_diamond.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "game/level/level_states.h"
#include "game/save/resource_manager.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(InfiDiamond)

void InfiDiamond::Start() {
    AudioSource* voice = gameObject().GetComponentInChildren<AudioSource>();
    // Stored before the early return, so a voice with no sounds to draw from keeps its own clip
    // and still plays.
    m_voice = Handle<AudioSource>(voice);
    if (!voice || destroySounds.empty()) return;
    // The upper bound is exclusive, so three sounds give an index from 0 to 2.
    const int index = Random::Range(0, static_cast<int>(destroySounds.size()));
    voice->SetClip(destroySounds[static_cast<size_t>(index)]);
}

void InfiDiamond::OnTriggerEnter(GameObject& other) {
    if (other.name != "Player") return;
    // The run's count and the wallet are credited independently; either may be absent.
    if (LevelStates::Instance) LevelStates::Instance->DiamondCollected(1);
    if (ResourceManager::Instance) ResourceManager::Instance->AddDiamond(1);

    if (GameObject* burst = destroyParticle.Get()) {
        // Unparented first, since the diamond may be destroyed before the burst ends.
        burst->transform().SetParent(nullptr, true);
        if (ParticleSystem* particles = burst->GetComponent<ParticleSystem>()) particles->Play();
        // The burst is left behind in the world; it goes once it has played.
        GameObject::Destroy(burst, kVoiceLifetime);
    }
    if (AudioSource* voice = m_voice.Get()) {
        voice->Play();
        voice->transform().SetParent(nullptr, true);
        GameObject::Destroy(&voice->gameObject(), kVoiceLifetime);
    }
    // Only the gem is hidden; the object stays active to receive the exit that removes it.
    if (GameObject* shape = diamondShape.Get()) shape->SetActive(false);
    Log::Info("one Diamond Collected");
}

void InfiDiamond::OnTriggerExit(GameObject& other) {
    if (other.name == "Player") GameObject::Destroy(&gameObject());
}

}  // namespace marbo::game
