#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_builder.h"
#include "tests/support/fresh_state_test.h"

namespace marbo::test {

/// Every step the recorders saw, as "Label.Step", in call order.
std::vector<std::string>& Steps();
/// The recorded steps joined by spaces, then cleared.
std::string TakeSteps();

/// A component that records its steps and runs an optional hook after each one.
class Recorder : public Component {
    MARBO_COMPONENT(Recorder)
  public:
    /// The name in the record; the object's name when empty.
    std::string label;
    /// Records the first Update and LateUpdate (later ones and FixedUpdate only count); off records none.
    bool recordFirstFrameSteps = true;
    Handle<GameObject> target;
    /// Hooks by step name ("Awake", "Update", ...), called after the step is recorded.
    std::map<std::string, std::function<void(Recorder&)>> on;
    int fixedUpdates = 0;
    int updates = 0;
    int lateUpdates = 0;
    std::vector<float> updateDeltas;
    int value = 0;
    Event onChange;
    EventT<int> onValue;

    /// An operation scene wiring can call: records "Label.Hit(n)".
    void Hit(int n) {
        Steps().push_back((label.empty() ? gameObject().name : label) + ".Hit(" + std::to_string(n) + ")");
    }

    static void Describe(TypeBuilder<Recorder>& t);

    void Awake() override { Step("Awake"); }
    void OnEnable() override { Step("OnEnable"); }
    void Start() override { Step("Start"); }
    void FixedUpdate() override {
        ++fixedUpdates;
        Step("FixedUpdate", false);
    }
    void Update() override {
        updateDeltas.push_back(Time::deltaTime());
        Step("Update", updates++ == 0 && recordFirstFrameSteps);
    }
    void LateUpdate() override { Step("LateUpdate", lateUpdates++ == 0 && recordFirstFrameSteps); }
    void OnDisable() override { Step("OnDisable"); }
    void OnDestroy() override { Step("OnDestroy"); }
    void OnCollisionEnter(const Collision&) override { Step("OnCollisionEnter"); }
    void OnTriggerEnter(GameObject&) override { Step("OnTriggerEnter"); }

  private:
    void Step(const std::string& step, bool record = true);
};

/// An engine of its own per test, with a quiet log and an empty record.
class CoreTest : public marbo::test::FreshStateTest {
  protected:
    CoreTest() {
        Log::SetQuiet(true);
        Log::BeginCapture();
        Steps().clear();
    }
    ~CoreTest() override { Log::EndCapture(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60);
    }
    /// A root object carrying a Recorder.
    static Recorder* MakeRecorded(const std::string& name) {
        return GameObject::Create(name)->AddComponent<Recorder>();
    }

    Engine engine;
};

}  // namespace marbo::test
