/*
 * Passes power along a chain of touching pipe pieces. The triggers keep up to two neighbours in
 * slots. A piece with `isManba` set counts `timer` up and regularly sends a pulse through
 * `ReciveEnerji`, which refills `timer` on each piece it reaches. On those pieces the same timer
 * drains every physics step and running out switches them off, so a broken chain goes dark by
 * itself once pulses stop arriving.
 */
#include "game/mechanics/entegal_enerji_script.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(EntegalEnerjiScript)

namespace {
EntegalEnerjiScript* EnergyOf(GameObject& other) {
    return other.CompareTag("MovableLole") ? other.GetComponent<EntegalEnerjiScript>() : nullptr;
}
}  // namespace

void EntegalEnerjiScript::Start() {
    movableLoles.assign(2, {});
    timer = 0.f;
    // A source keeps no renderers, so the two slots and the timer are all it needs set up.
    if (isManba) return;
    rendererLoleHa.clear();
    for (const Handle<GameObject>& part : loleHa)
        if (GameObject* o = part.Get())
            if (RendererComponent* r = o->GetComponent<RendererComponent>()) rendererLoleHa.emplace_back(r);
    loleHa.clear();
}

void EntegalEnerjiScript::OnTriggerEnter(GameObject& other) {
    EntegalEnerjiScript* e = EnergyOf(other);
    if (!e || e == this) return;
    if (isManba) {
        SetSlot(0, e);
        return;
    }
    if (Slot(0) == e || Slot(1) == e) return;
    // The first neighbour takes slot 0 and the next slot 1; with both taken, a newcomer replaces
    // slot 1.
    SetSlot(Slot(0) ? 1 : 0, e);
}

void EntegalEnerjiScript::OnTriggerExit(GameObject& other) {
    EntegalEnerjiScript* e = EnergyOf(other);
    if (!e) return;
    if (isManba) {
        if (Slot(0) == e) SetSlot(0, nullptr);
        return;
    }
    if (Slot(0) == e) {
        // The remaining neighbour moves down, so slot 1 is not left filled behind an empty slot 0;
        // the pulse's choice of direction relies on that.
        movableLoles[0] = movableLoles[1];
        SetSlot(1, nullptr);
    } else if (Slot(1) == e) {
        SetSlot(1, nullptr);
    }
}

void EntegalEnerjiScript::FixedUpdate() {
    // A source with a neighbour counts up and never reaches the draining code below.
    if (isManba && Slot(0)) {
        timer += kTimerStep;
        if (timer > 1.f) {
            Slot(0)->ReciveEnerji(this);
            timer = 0.f;
        }
        return;
    }
    timer -= kTimerStep;
    if (timer < 0.f) {
        timer = 0.f;
        if (isEnable) DisableLole();
    } else if (!isEnable) {
        EnableLole();
    }
}

void EntegalEnerjiScript::ReciveEnerji(EntegalEnerjiScript* sendObj) {
    // Every piece visited is remembered, starting with the sender, so a chain closed into a ring
    // ends the walk instead of looping for ever.
    std::vector<const EntegalEnerjiScript*> reached{sendObj};
    EntegalEnerjiScript* piece = this;
    EntegalEnerjiScript* sender = sendObj;
    while (piece && std::find(reached.begin(), reached.end(), piece) == reached.end()) {
        reached.push_back(piece);
        piece->timer = kPulsePower;
        EntegalEnerjiScript* next = nullptr;
        // The pulse leaves by the slot it did not come from: with slots A and B, a pulse from A
        // goes to B and one from B to A. A piece with only slot 0 filled is a dead end, so `next`
        // stays null.
        if (sender == piece->Slot(0) && piece->Slot(1))
            next = piece->Slot(1);
        else if (piece->Slot(1))
            next = piece->Slot(0);
        sender = piece;
        piece = next;
    }
}

void EntegalEnerjiScript::EnableLole() {
    isEnable = true;
    ShowPower(true);
}

void EntegalEnerjiScript::DisableLole() {
    isEnable = false;
    ShowPower(false);
}

void EntegalEnerjiScript::ShowPower(bool powered) {
    const std::shared_ptr<Material>& look = powered ? materialE : materialNE;
    // Without a material for this state the renderers keep their look, but the mark still
    // switches.
    for (const Handle<RendererComponent>& r : rendererLoleHa)
        if (RendererComponent* renderer = r.Get(); renderer && look) renderer->SetSharedMaterial(look);
    if (GameObject* mark = poweredMark.Get()) mark->SetActive(powered);
}

}  // namespace marbo::game
