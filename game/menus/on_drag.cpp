/*
 * Copies the pointer's coordinates straight into the object's position, without camera conversion
 * or grab offset.
 */
#include "game/menus/on_drag.h"

#include "engine/input/input.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(OnDrag)

void OnDrag::drag() {
    const Vec2 pointer = Input::mousePosition();
    transform().SetPosition(Vec3(pointer.x, pointer.y, 0.f));
}

}  // namespace marbo::game
