/*
 * Looks up the panel and two texts by name at each call, flags the panel's animator and hides the
 * texts; whatever is not found is skipped.
 */
#include "game/menus/buttoms.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(buttoms)

void buttoms::cameraMoveLeftStart() {
    if (GameObject* panel = GameObject::Find("Panel"))
        if (Animator* animator = panel->GetComponent<Animator>()) animator->SetBool("panelDown", true);
    for (const char* name : {"Text (2)", "Text (1)"})
        if (GameObject* text = GameObject::Find(name)) text->SetActive(false);
}

}  // namespace marbo::game
