#include "game/mechanics/easter_egg_portal.h"

#include "engine/core/game_object.h"
#include "game/mechanics/body_placement.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(easterEggPortal)

void easterEggPortal::Start() {
    if (GameObject* area = easterArea.Get()) partySong = area->GetComponent<AudioSource>();
}

namespace {

// A source switched back on plays again only when set to play on waking; a song that was switched on here
// must be heard either way.
void SwitchOn(AudioSource* source) {
    if (!source) return;
    source->SetEnabled(true);
    if (!source->isPlaying()) source->Play();
}

}  // namespace

void easterEggPortal::OnTriggerEnter(GameObject& other) {
    StartCoroutine(Carry(Handle<GameObject>(&other)));
    if (goToParty) {
        if (GameObject* area = easterArea.Get()) area->SetActive(true);
        if (AudioSource* music = levelMusic.Get()) music->SetEnabled(false);
        SwitchOn(partySong.Get());
    } else {
        SwitchOn(levelMusic.Get());
        if (AudioSource* song = partySong.Get()) song->SetEnabled(false);
    }
}

Coroutine easterEggPortal::Carry(Handle<GameObject> body) {
    co_await WaitForSeconds{kTravelDelay};
    GameObject* moved = body.Get();
    GameObject* destination = target.Get();
    if (moved && destination) PlaceBody(*moved, destination->transform().position());
}

}  // namespace marbo::game
