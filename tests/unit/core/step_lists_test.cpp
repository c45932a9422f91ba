// The world steps each component only in the per-frame steps its type overrides, and starts components
// only when one has newly been switched on: both must leave the order of steps as it always was.
#include <gtest/gtest.h>

#include "tests/unit/core/recorder.h"

namespace marbo::test {
namespace {

class Plain : public Component {
    MARBO_COMPONENT(Plain)
};
class Ticker : public Component {
    MARBO_COMPONENT(Ticker)
  public:
    int ticks = 0;
    void Update() override { ++ticks; }
};
/// Inherits Update and adds a private LateUpdate of its own.
class LateTicker : public Ticker {
    MARBO_COMPONENT(LateTicker)
    void LateUpdate() override {}
};
class Gui : public Component {
    MARBO_COMPONENT(Gui)
    void FixedUpdate() override {}
    void OnGUI() override {}
};
MARBO_DEFINE_TYPE(Plain)
MARBO_DEFINE_TYPE(Ticker)
MARBO_DEFINE_TYPE(LateTicker)
MARBO_DEFINE_TYPE(Gui)

TEST(StepLists, ATypeKnowsTheStepsItOverrides) {
    const std::pair<const TypeInfo*, unsigned> cases[] = {
        {&Plain::StaticType(), 0u},
        {&Ticker::StaticType(), kStepUpdate},
        {&LateTicker::StaticType(), kStepUpdate | kStepLateUpdate},
        {&Gui::StaticType(), kStepFixedUpdate | kStepOnGUI},
        {&Recorder::StaticType(), kStepFixedUpdate | kStepUpdate | kStepLateUpdate},
    };
    for (const auto& [type, steps] : cases) EXPECT_EQ(type->steps, steps) << type->name;
}

TEST_F(CoreTest, AComponentSwitchedOnLongAfterTheLastStartStillStartsBeforeItsFirstUpdate) {
    GameObject* o = GameObject::Create("Late");
    o->AddComponent<Plain>();
    Frames(30);
    o->SetActive(false);
    Recorder* r = o->AddComponent<Recorder>();
    r->SetEnabled(false);
    o->SetActive(true);
    Frames(30);
    EXPECT_EQ(TakeSteps(), "Late.Awake");
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(TakeSteps(), "Late.OnEnable Late.Start Late.Update Late.LateUpdate");

    // One switched on by another's Start starts in the same frame, before its first Update.
    GameObject* second = GameObject::Create("Second");
    second->SetActive(false);
    Recorder* later = second->AddComponent<Recorder>();
    later->SetEnabled(false);
    Recorder* starter = second->AddComponent<Recorder>();
    starter->label = "Starter";
    starter->on["Start"] = [later](Recorder&) { later->SetEnabled(true); };
    second->SetActive(true);
    TakeSteps();
    Frames(1);
    EXPECT_EQ(TakeSteps(),
              "Starter.Start Second.OnEnable Second.Start Second.Update Starter.Update "
              "Second.LateUpdate Starter.LateUpdate");
}

}  // namespace
}  // namespace marbo::test
