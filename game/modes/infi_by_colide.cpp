/*
 * Drives the endless run from its tiles: each rises in Update, and the player leaving one scores,
 * lays the next and drops the old one. Score, milestone counter, speed and path end live in the
 * shared InfiGameVaribels, so they outlast the tile that changes them. Without that instance,
 * tiles neither rise nor score.
 */
#include "game/modes/infi_by_colide.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "game/modes/endless_path.h"
#include "game/modes/infi_game_varibels.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(infiByColide)

namespace {

// The score display pulses this long at a milestone.
constexpr float kPulseSeconds = 0.8f;

// Owned by the scene's shared state, so the pulse ends even when the tile that started it is gone.
Coroutine ScorePulse(Handle<Animator> animator) {
    if (Animator* a = animator.Get()) a->SetBool("on", true);
    co_await WaitForSeconds{kPulseSeconds};
    if (Animator* a = animator.Get()) a->SetBool("on", false);
}

}  // namespace

void infiByColide::Start() {
    fly = true;
}

void infiByColide::Update() {
    if (!fly || !InfiGameVaribels::Instance) return;
    Vec3 p = transform().position();
    // A step can end above the rest height: from -4.02 a step of 0.05 reaches -3.97, and the next
    // frame sets -4 and stops.
    if (p.y <= kTileRestY) {
        p.y += InfiGameVaribels::Instance->speed * Time::deltaTime();
        transform().SetPosition(p);
    } else {
        p.y = kTileRestY;
        transform().SetPosition(p);
        fly = false;
    }
}

// Dereferences the shared instance unchecked, so callers must have tested it, as OnTriggerExit
// does.
void infiByColide::Milestone() {
    InfiGameVaribels& vars = *InfiGameVaribels::Instance;
    vars.recortMod = 0;
    // The interval itself grows: if it was 25 tiles, the next milestone takes 50.
    vars.changeNum += kMilestoneGrowth;
    vars.speed += kMilestoneSpeedUp;

    // One colour is shared by the tile material, trail and sprite; the 0.2 floor keeps each
    // channel from going fully dark.
    const Color color{Random::Range(0.2f, 1.f), Random::Range(0.2f, 1.f), Random::Range(0.2f, 1.f), 1.f};
    if (vars.sampleShine) vars.sampleShine->SetColor("_EmissionColor", color);
    if (ParticleSystem* trail = vars.particleSystemPlayer.Get()) trail->startColor = color;
    if (vars.materialShineSprite) vars.materialShineSprite->SetColor("_Color", color);

    if (vars.recordTextAnimator) vars.StartCoroutine(ScorePulse(vars.recordTextAnimator));
    if (vars.changeNum > 0) LayPathTile(vars, kLayY, true, true);
}

void infiByColide::OnTriggerExit(GameObject& other) {
    if (other.name != "Player" || !InfiGameVaribels::Instance) return;
    InfiGameVaribels& vars = *InfiGameVaribels::Instance;
    vars.SetRecord(vars.record + 1);
    ++vars.recortMod;
    if (vars.recortMod >= vars.changeNum) Milestone();
    // Laid after any milestone tile, so a milestone adds the diamond tile first and this plain one
    // beyond it.
    LayPathTile(vars, kLayY, false, true);

    // Stops Update from writing the height, which would otherwise work against the fall.
    fly = false;
    StartCoroutine(Fall());
    GameObject::Destroy(&gameObject(), kRemoveDelay);
}

Coroutine infiByColide::Fall() {
    co_await WaitForSeconds{kFallDelay};
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->isKinematic = false;
}

}  // namespace marbo::game
