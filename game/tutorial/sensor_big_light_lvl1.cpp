/*
 * Activates the linked light on every trigger entry, whichever body enters; nothing here turns it
 * off again.
 */
#include "game/tutorial/sensor_big_light_lvl1.h"

#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(SensorBigLightLvl1)

void SensorBigLightLvl1::OnTriggerEnter(GameObject&) {
    if (GameObject* light = bigLight.Get()) light->SetActive(true);
}

}  // namespace marbo::game
