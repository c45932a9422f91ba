/*
 * Fills the shop list by copying one button template per catalogue skin and handing each copy its
 * skin to display.
 */
#include "game/menus/cube_factory.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/menus/cube_item.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(CubeFactory)

void CubeFactory::Start() {
    if (cubeGroup && cubeItemTemplate && cubeItemTemplate->root()) {
        for (const Cube* cube : cubeGroup->cubes) {
            // An empty catalogue entry gets no button, and the rest keep their order.
            if (!cube) continue;
            GameObject* button = GameObject::Instantiate(*cubeItemTemplate->root(), &transform(), false);
            button->name = cube->name;
            if (CubeItem* item = button->GetComponent<CubeItem>()) item->Initialize(cube);
        }
    } else {
        Log::Error("CubeFactory: no skin catalogue or button template.");
    }
    // Invoked even when the catalogue or template is missing, so listeners must not assume that
    // buttons exist.
    onInitializeItemFinish.Invoke();
    Log::Info("Cubes initialized.");
}

}  // namespace marbo::game
