/*
 * Shared helpers for the flickering strips: finding the tagged objects, drawing a run's colour and
 * painting one object.
 */
#include "game/mechanics/glow_strips.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer_component.h"

namespace marbo::game {

void SetGlow(GameObject& object, const Vec3& c) {
    // An object without a renderer is skipped silently.
    if (RendererComponent* r = object.GetComponent<RendererComponent>())
        r->material()->SetColor("_EmissionColor", Color{c.x, c.y, c.z, 1.f});
}

std::vector<Handle<GameObject>> GlowObjectsTagged(const char* tag) {
    std::vector<Handle<GameObject>> out;
    for (GameObject* o : GameObject::FindGameObjectsWithTag(tag)) out.emplace_back(o);
    return out;
}

bool DrawFlickerColourB() {
    // The upper bound is exclusive, so two of nine equally likely values give true.
    const int a = Random::Range(1, 10);
    return a == 2 || a == 7;
}

}  // namespace marbo::game
