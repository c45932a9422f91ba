/*
 * A player's touch starts two things on the touched cube: a delayed fall and the choice of cubes
 * further on. The choice only sets `fly` on the picked cubes, and each one then lifts itself in
 * its own physics step. The cubes find each other through one static list.
 */
#include "game/mechanics/lvl6_cubes.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "game/mechanics/trap_loss.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(lvl6Cubes)

std::vector<Handle<GameObject>>& lvl6Cubes::cubes() {
    static std::vector<Handle<GameObject>> all;
    return all;
}

void lvl6Cubes::Awake() {
    std::vector<Handle<GameObject>>& all = cubes();
    // Each cube refills the shared list, so without clearing it every cube would be listed once
    // per cube created, and handles from an earlier scene would remain.
    all.clear();
    for (GameObject* o : GameObject::FindGameObjectsWithTag("ground1")) all.emplace_back(o);
}

void lvl6Cubes::OnCollisionEnter(const Collision& collision) {
    if (destroy || !collision.gameObject || !IsPlayer(*collision.gameObject)) return;
    if (Animator* a = GetComponent<Animator>()) a->SetBool("red", true);
    destroy = true;
    StartCoroutine(Fall());
    // Runs without waiting for the fall, so the next cubes start rising while this one still
    // holds.
    chooseCube();
}

Coroutine lvl6Cubes::Fall() {
    co_await WaitForSeconds{kFallDelay};
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->isKinematic = false;
}

void lvl6Cubes::chooseCube() {
    // Rows past the last are capped: layer 3 raises row 5, while layers 4, 5 and 6 all raise row
    // 6.
    const int wanted = std::min(layer + 2, kLastLayer);
    for (const Handle<GameObject>& h : cubes()) {
        GameObject* o = h.Get();
        if (!o) continue;
        if (const lvl6Cubes* floor = o->GetComponent<lvl6Cubes>(); floor && floor->layer == wanted)
            layerCubes.push_back(h);
    }
    PickOne();
    if (Random::Range(0, 3) != 0) PickOne();
    // Emptied for the next call, which appends to it.
    layerCubes.clear();
}

void lvl6Cubes::PickOne() {
    if (layerCubes.empty()) return;
    const int index = Random::Range(0, static_cast<int>(layerCubes.size()));
    if (GameObject* o = layerCubes[static_cast<size_t>(index)].Get())
        if (lvl6Cubes* floor = o->GetComponent<lvl6Cubes>()) floor->fly = true;
}

void lvl6Cubes::FixedUpdate() {
    if (!fly) return;
    Transform& t = transform();
    if (t.position().y < kPlaceHeight) t.Translate(t.up() * (kRiseSpeed * Time::fixedDeltaTime()));
    // A step can overshoot: at 0.1 units a step, an upright cube at −4.70 reaches −4.60 and is set
    // back to −4.63.
    if (t.position().y > kPlaceHeight) {
        Vec3 p = t.position();
        p.y = kPlaceHeight;
        t.SetPosition(p);
    }
    StartCoroutine(EndRise());
}

Coroutine lvl6Cubes::EndRise() {
    co_await WaitForSeconds{kRiseSeconds};
    fly = false;
}

}  // namespace marbo::game
