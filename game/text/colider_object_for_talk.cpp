/*
 * Passes trigger entries on to the talk manager, whose `availableColider` flag makes an entry
 * after the first talk do nothing.
 */
#include "game/text/colider_object_for_talk.h"

#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(ColiderObjectForTalk)

void ColiderObjectForTalk::OnTriggerEnter(GameObject& other) {
    if (other.name != "Player") return;
    if (PlayerLevelTalkManager* manager = talkManager.Get()) manager->JustTalk();
}

}  // namespace marbo::game
