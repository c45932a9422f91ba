/*
 * Drives an Animator through a small state machine written as JSON and checks which state it is in
 * after a given number of frames. The table cases set parameters, run frames and compare the state
 * name. The steps of a case share one animator, so each starts from the state the one before left.
 * The single tests cover what the state name alone cannot show: the pose written, the state time,
 * the warnings and an animator without a controller.
 */
#include <functional>

#include "anim_fixture.h"

namespace marbo::test {
namespace {

// A plate as the levels build it: "Up" and "Down" switched by a bool, a trigger that flashes once and returns
// when its clip has played, an int threshold, and a reset from any state.
const char* kPlate = R"({
  "name": "Plate",
  "parameters": [
    {"name": "somethingIsOver", "type": "Bool"},
    {"name": "Flash", "type": "Trigger"},
    {"name": "count", "type": "Int", "default": 0},
    {"name": "Reset", "type": "Bool"}
  ],
  "defaultState": "Up",
  "states": [
    {"name": "Up", "clip": {"curves": [{"property": "localPosition.y", "keys": [{"t": 0, "v": 0}]}]}},
    {"name": "Down", "clip": {"curves": [{"property": "localPosition.y", "keys": [{"t": 0, "v": -0.1}]}]}},
    {"name": "Flash", "clip": {"length": 0.5, "curves": []}},
    {"name": "Many"}
  ],
  "transitions": [
    {"from": "Any", "to": "Up", "conditions": [{"parameter": "Reset", "mode": "If"}]},
    {"from": "Up", "to": "Down", "conditions": [{"parameter": "somethingIsOver", "mode": "If"}]},
    {"from": "Down", "to": "Up", "conditions": [{"parameter": "somethingIsOver", "mode": "IfNot"}]},
    {"from": "Up", "to": "Flash", "conditions": [{"parameter": "Flash", "mode": "If"}]},
    {"from": "Flash", "to": "Up", "exitTime": 1},
    {"from": "Up", "to": "Many", "conditions": [{"parameter": "count", "mode": "Greater", "threshold": 2}]}
  ]
})";

// One move of a case: `act` sets parameters, `frames` then run, and only the state after the last
// of them is compared with `expected`.
struct StateStep {
    std::function<void(Animator&)> act;
    int frames;
    const char* expected;
};

struct StateCase {
    const char* name;
    std::vector<StateStep> steps;
};

const auto kNothing = [](Animator&) {};

// The first frame enters a state at time 0, so Flash, 0.5 s long, stands at 29/60 s after 1 + 29
// frames and reaches its exit time on the next. The 30 further frames in Up show that the trigger
// was used up, or Flash would start again. A count of 2 stays in Up because Greater is strict. In
// the reset case somethingIsOver is cleared as well, since Up would otherwise meet its condition
// for Down.
const StateCase kStateCases[] = {
    {"BoolSwitchesTheSameFrame",
     {{kNothing, 1, "Up"},
      {[](Animator& a) { a.SetBool("somethingIsOver", true); }, 1, "Down"},
      {kNothing, 10, "Down"},
      {[](Animator& a) { a.SetBool("somethingIsOver", false); }, 1, "Up"}}},
    {"BoolSetBeforeTheFirstStepTakesEffectAtOnce",
     {{[](Animator& a) { a.SetBool("somethingIsOver", true); }, 1, "Down"}}},
    {"TriggerIsUsedOnceAndExitTimeReturns",
     {{[](Animator& a) { a.SetTrigger("Flash"); }, 1, "Flash"},
      {kNothing, 29, "Flash"},
      {kNothing, 1, "Up"},
      {kNothing, 30, "Up"}}},
    {"IntThreshold",
     {{[](Animator& a) { a.SetInteger("count", 2); }, 2, "Up"},
      {[](Animator& a) { a.SetInteger("count", 3); }, 1, "Many"}}},
    {"AnyStateTransition",
     {{[](Animator& a) { a.SetBool("somethingIsOver", true); }, 1, "Down"},
      {[](Animator& a) {
           a.SetBool("Reset", true);
           a.SetBool("somethingIsOver", false);
       },
       1, "Up"},
      {kNothing, 30, "Up"}}},
    {"UnknownParameterIsIgnored",
     {{[](Animator& a) { a.SetBool("noSuch", true); }, 1, "Up"},
      {[](Animator& a) { a.SetFloat("somethingIsOver", 1.f); }, 1, "Up"}}},
};

class StateTable : public AnimTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateTable, FollowsItsParameters) {
    Animator* a = Animated(Controller(kPlate));
    int step = 0;
    for (const StateStep& s : GetParam().steps) {
        // Parameters change before the frames run, so a step of one frame tests whether that very
        // frame acts on them.
        s.act(*a);
        Run(s.frames);
        EXPECT_EQ(a->currentStateName(), s.expected) << "step " << step;
        ++step;
    }
}

INSTANTIATE_TEST_SUITE_P(Plate, StateTable, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimTest, StateWritesItsPoseAndParametersReadBack) {
    Animator* a = Animated(Controller(kPlate));
    // A value the clip must overwrite: Up has a single key at 0, so one frame replaces the 5.
    a->transform().localPosition.y = 5;
    Run(1);
    EXPECT_FLOAT_EQ(a->transform().localPosition.y, 0);
    a->SetBool("somethingIsOver", true);
    EXPECT_TRUE(a->GetBool("somethingIsOver"));
    Run(1);
    EXPECT_FLOAT_EQ(a->transform().localPosition.y, -0.1f);
    EXPECT_FALSE(a->GetBool("Flash"));
}

TEST_F(AnimTest, TransitionFromAnyStateDoesNotRestartTheStateItLeadsTo) {
    Animator* a = Animated(Controller(kPlate));
    a->SetBool("Reset", true);
    // Reset stays true throughout. Up is entered at frame 1 with time 0, so frame 31 stands at
    // 30/60 = 0.5 s; a transition that entered Up again each frame would hold the time near 0.
    Run(31);
    EXPECT_EQ(a->currentStateName(), "Up");
    EXPECT_NEAR(a->stateTime(), 0.5f, 1e-4);
}

TEST_F(AnimTest, UnknownParameterWarnsOnce) {
    Animator* a = Animated(Controller(kPlate), "Trap");
    // Capture starts after the animator is made, so the count of one below covers just the two
    // SetBool calls.
    Log::BeginCapture();
    a->SetBool("trapOn", true);
    a->SetBool("trapOn", true);
    Log::EndCapture();
    EXPECT_TRUE(
        Log::Contains(LogLevel::Warning, "Animator on \"Trap\": parameter \"trapOn\" does not exist"));
    EXPECT_EQ(Log::Captured().size(), 1u);
}

TEST_F(AnimTest, AnimatorWithoutControllerDoesNothing) {
    Animator* a = Animated(nullptr);
    a->transform().localPosition = {1, 2, 3};
    // With no controller there is no parameter to hold the value, so it reads back as false below.
    a->SetBool("bool", true);
    Run(3);
    EXPECT_EQ(a->currentStateName(), "");
    EXPECT_FALSE(a->GetBool("bool"));
    EXPECT_FLOAT_EQ(a->transform().localPosition.y, 2);
}

}  // namespace
}  // namespace marbo::test
