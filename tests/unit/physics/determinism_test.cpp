/*
 * Runs the same pile of bodies in separate engines and compares one hash per run, so a drift in a
 * final pose or in the floor's event log shows up as a mismatch. RunPile builds the scene, steps
 * it and feeds the results through Mix in a fixed order.
 */
#include <cstring>

#include "physics_fixture.h"

namespace marbo::test {
namespace {

// Chains each byte onto the incoming hash, so the order of calls counts; with n = 0 the hash comes
// back unchanged.
uint64_t Mix(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// A pile of turned boxes and balls dropped on a floor; the hash covers every pose bit and every event.
uint64_t RunPile(int steps) {
    Engine engine;
    InstallPhysics(engine);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().localScale = {8, 0.4f, 8};
    floor->AddComponent<BoxCollider>();
    auto* log = floor->AddComponent<ContactLog>();
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 24; ++i) {
        GameObject* o = GameObject::Create("Body" + std::to_string(i));
        // Body5, for example, starts at x 0.3, y 4.5, z -0.1.
        o->transform().localPosition = {0.3f * static_cast<float>(i % 3) - 0.3f,
                                        1.f + 0.7f * static_cast<float>(i),
                                        0.2f * static_cast<float>(i % 4) - 0.3f};
        o->transform().SetEulerAngles({17.f * static_cast<float>(i), 31.f * static_cast<float>(i), 5.f});
        o->AddComponent<Rigidbody>();
        if (i % 3 == 0)
            o->AddComponent<SphereCollider>()->radius = 0.3f;
        else
            o->AddComponent<BoxCollider>()->size = {0.6f, 0.4f, 0.5f};
        bodies.push_back(o);
    }
    while (engine.time().physicsStepCount < steps) engine.Frame(1.f / 60);

    uint64_t h = 1469598103934665603ull;
    for (GameObject* o : bodies) {
        const Vec3 p = o->transform().position();
        const Quat q = o->transform().rotation();
        h = Mix(h, &p, sizeof p);
        h = Mix(h, &q, sizeof q);
    }
    // Every event text ends in its step number, so a contact that comes one step later changes the
    // hash even if the final poses agree.
    for (const std::string& e : log->events) h = Mix(h, e.data(), e.size());
    return h;
}

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveBitIdenticalStates) {
    Log::SetQuiet(true);
    const uint64_t first = RunPile(300);
    const uint64_t second = RunPile(300);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, RunPile(299));  // the hash does see the motion
}

}  // namespace
}  // namespace marbo::test
