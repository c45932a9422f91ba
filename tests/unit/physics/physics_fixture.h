#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "tests/support/fresh_state_test.h"

namespace marbo::test {

/// Records the contact and trigger events its object receives as "Kind:other@step".
class ContactLog : public Component {
    MARBO_COMPONENT(ContactLog)
  public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;  // the Collision of every collision event, in order
    std::function<void(const std::string& kind, GameObject& other)> onEvent;

    void OnCollisionEnter(const Collision& c) override { Collide("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Collide("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Collide("CollisionExit", c); }
    void OnTriggerEnter(GameObject& o) override { Record("TriggerEnter", o); }
    void OnTriggerStay(GameObject& o) override { Record("TriggerStay", o); }
    void OnTriggerExit(GameObject& o) override { Record("TriggerExit", o); }

    /// Events with the step numbers dropped and runs of equal ones folded: "TriggerEnter:a TriggerStay:a*3".
    std::string Summary() const;
    int Count(const std::string& kindAndOther) const;

  private:
    void Collide(const char* kind, const Collision& c) {
        collisions.push_back(c);
        Record(kind, *c.gameObject);
    }
    void Record(const char* kind, GameObject& other);
};

/// An engine with physics installed, running frames of 1/60 s.
class PhysicsTest : public marbo::test::FreshStateTest {
  protected:
    PhysicsTest() {
        Log::SetQuiet(true);
        world = &InstallPhysics(engine);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60);
    }
    /// Runs frames until `n` more physics steps have run.
    void Steps(int n) {
        const int64_t until = engine.time().physicsStepCount + n;
        while (engine.time().physicsStepCount < until) engine.Frame(1.f / 60);
    }
    int64_t step() const { return const_cast<Engine&>(engine).time().physicsStepCount; }

    /// An object with a box collider of unit size, placed and scaled.
    GameObject* Box(const std::string& name, Vec3 position, Vec3 scale = Vec3(1), int layer = 0,
                    bool trigger = false) {
        GameObject* o = GameObject::Create(name);
        o->layer = layer;
        o->transform().localPosition = position;
        o->transform().localScale = scale;
        o->AddComponent<BoxCollider>()->isTrigger = trigger;
        return o;
    }
    GameObject* DynamicBox(const std::string& name, Vec3 position, Vec3 scale = Vec3(1), int layer = 0) {
        GameObject* o = GameObject::Create(name);
        o->layer = layer;
        o->transform().localPosition = position;
        o->transform().localScale = scale;
        o->AddComponent<Rigidbody>();
        o->AddComponent<BoxCollider>();
        return o;
    }
    static ContactLog* Events(GameObject* o) {
        auto* log = o->GetComponent<ContactLog>();
        return log ? log : o->AddComponent<ContactLog>();
    }
    /// Names of the objects of query results, space separated.
    static std::string Names(const std::vector<Collider*>& hits);

    Engine engine;
    PhysicsWorld* world = nullptr;
};

}  // namespace marbo::test
