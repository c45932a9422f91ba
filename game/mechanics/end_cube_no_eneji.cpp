/*
 * Polls the power of the pipe piece in its trigger and mirrors it on the sensor and the parts'
 * materials. The trigger handlers only record which piece is touching; the coroutine alone acts on
 * it, so a change can show up to one interval late.
 */
#include "game/mechanics/end_cube_no_eneji.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer_component.h"
#include "game/mechanics/entegal_enerji_script.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(EndCubeNoEneji)

void EndCubeNoEneji::Start() {
    if (GameObject* sensor = EndCubeSensor.Get()) sensor->SetActive(false);
    StartCoroutine(LoopCheck());
}

void EndCubeNoEneji::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("MovableLole")) return;
    if (EntegalEnerjiScript* e = other.GetComponent<EntegalEnerjiScript>()) movableLole = e;
}

void EndCubeNoEneji::OnTriggerExit(GameObject& other) {
    EntegalEnerjiScript* e = other.GetComponent<EntegalEnerjiScript>();
    // Only the recorded piece clears the handle: if B enters before A leaves, A's exit keeps B.
    if (e && e == movableLole.Get()) movableLole = nullptr;
}

Coroutine EndCubeNoEneji::LoopCheck() {
    for (;;) {
        Check();
        co_await WaitForSeconds{kCheckInterval};
    }
}

void EndCubeNoEneji::Check() {
    const EntegalEnerjiScript* piece = movableLole.Get();
    // With no piece this runs at every check, even when already off, which also gives the parts
    // their unpowered look. With a piece present, only a change of its state switches anything.
    if (!piece)
        Switch(false);
    else if (!isEnable && piece->isEnable)
        Switch(true);
    else if (isEnable && !piece->isEnable)
        Switch(false);
}

void EndCubeNoEneji::Switch(bool on) {
    isEnable = on;
    if (GameObject* sensor = EndCubeSensor.Get()) sensor->SetActive(on);
    const std::shared_ptr<Material>& look = on ? materialE : materialNE;
    // A missing material leaves the parts as they look; the flag and the sensor have already
    // changed by then.
    if (!look) return;
    for (const Handle<GameObject>& part : loleHa)
        if (GameObject* o = part.Get())
            for (RendererComponent* r : o->GetComponents<RendererComponent>()) r->SetSharedMaterial(look);
}

}  // namespace marbo::game
