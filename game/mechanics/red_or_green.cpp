/*
 * A collision with the player sets the tile's mass and material and raises isOn; Update reads that
 * flag and lifts green tiles only.
 */
#include "game/mechanics/red_or_green.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer_component.h"
#include "engine/time/time.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(redOrGreen)

namespace {

// Compares immediate children only, not deeper descendants, and returns the first match or null
// when no name fits.
GameObject* DirectChild(const GameObject& parent, std::string_view name) {
    for (Transform* child : parent.transform().children())
        if (child->gameObject().name == name) return &child->gameObject();
    return nullptr;
}

}  // namespace

// This runs at every collision start with the player, but a repeat just assigns the same flag,
// mass and material again.
void redOrGreen::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->name != "Player") return;
    isOn = true;
    Rigidbody* body = gameObject().GetComponentInChildren<Rigidbody>();
    if (green) {
        if (GameObject* look = DirectChild(gameObject(), "Cube"))
            if (RendererComponent* renderer = look->GetComponentInChildren<RendererComponent>())
                renderer->SetSharedMaterial(greenMat);
        if (body) body->mass = kGreenMass;
    } else {
        if (body) body->mass = kRedMass;
        if (RendererComponent* renderer = gameObject().GetComponentInChildren<RendererComponent>())
            renderer->SetSharedMaterial(redMat);
    }
}

void redOrGreen::Update() {
    // The height is tested before the move, so the last step can end slightly above moveUpY, by at
    // most one frame's travel: 0.006 units for a 0.02 s frame.
    if (!isOn || !green || transform().position().y >= moveUpY) return;
    transform().Translate(transform().up() * (kRiseSpeed * Time::deltaTime()));
}

}  // namespace marbo::game
