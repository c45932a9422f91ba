/*
 * Applies one random colour to the menu's sprites and glowing objects, skipping handles whose
 * object is gone.
 */
#include "game/mechanics/change_menu_shine_color.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/mechanics/glow_strips.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(ChangeMenuShineColor)

void ChangeMenuShineColor::Awake() {
    const Color choices[] = {blue, yellow, red, green};
    // The upper bound is excluded: draws run from 1 to 4 and indexes from 0 to 3, so a draw of 3
    // picks red.
    const Color c = choices[Random::Range(1, 5) - 1];
    for (const Handle<SpriteRenderer>& h : a1)
        if (SpriteRenderer* s = h.Get()) s->color = c;
    for (const Handle<GameObject>& h : shines)
        if (GameObject* o = h.Get()) SetGlow(*o, {c.r, c.g, c.b});
}

}  // namespace marbo::game
