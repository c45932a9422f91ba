/*
 * Plays single clips through an Animator and checks what they write to the object and its
 * children. Each test wraps a clip in a one-state controller, attaches the children or components
 * it names before the first frame, runs frames and reads the result. The first frame shows time 0,
 * so after n frames at 60 per second the clip stands at (n - 1) / 60 s, which is why many counts
 * are one more than a round number. Besides curves, the tests cover events, copies, switching off
 * and on, and the choice of clock.
 */
#include "anim_fixture.h"
#include "engine/anim/animated_properties.h"
#include "engine/core/type_builder.h"
#include "engine/time/time.h"

namespace marbo::test {
namespace {

// One state playing one clip written in place; `clip` is the clip's JSON object.
std::string OneState(const std::string& clip) {
    // The clip text goes in unescaped, so it must be a whole JSON object. No default state is
    // named; the tests count on the only state being entered.
    return R"({"name": "One", "states": [{"name": "Play", "clip": )" + clip + "}]}";
}

// The frame counts in `samples` add up: each run continues from the sample before it.
struct SampleCase {
    const char* name;
    const char* clip;
    // Frames run (at 60 per second) and the child's expected local position then.
    std::vector<std::pair<int, Vec3>> samples;
};

// In the linear case the runs end at 0, 0.25, 0.5, 0.75, 1 and 2 s. At 0.25 s the child is halfway
// to (2, 4, -2), so at (1, 2, -1), and past the last key it keeps that key's value. The step key
// still gives 1 at 29/60 s and jumps to 3 at 0.5 s, after which blending resumes: 4 at 0.75 s. The
// loop is read after 31 + 45 = 76 frames, at 1.25 s, which wraps to 0.25 s and gives 2.5.
const SampleCase kSampleCases[] = {
    {"LinearBetweenKeys",
     R"({"curves": [{"path": "Lid", "property": "localPosition", "keys": [
          {"t": 0, "v": [0, 0, 0]}, {"t": 0.5, "v": [2, 4, -2]}, {"t": 1, "v": [2, 0, -2]}]}]})",
     {{1, {0, 0, 0}},
      {15, {1, 2, -1}},
      {15, {2, 4, -2}},
      {15, {2, 2, -2}},
      {15, {2, 0, -2}},
      {60, {2, 0, -2}}}},
    {"StepKeyHoldsUntilTheNext",
     R"({"curves": [{"path": "Lid", "property": "localPosition.y", "keys": [
          {"t": 0, "v": 1, "step": true}, {"t": 0.5, "v": 3}, {"t": 1, "v": 5}]}]})",
     {{1, {0, 1, 0}}, {29, {0, 1, 0}}, {1, {0, 3, 0}}, {15, {0, 4, 0}}}},
    {"LoopingClipWraps",
     R"({"loop": true, "curves": [{"path": "Lid", "property": "localPosition.x", "keys": [
          {"t": 0, "v": 0}, {"t": 1, "v": 10}]}]})",
     {{31, {5, 0, 0}}, {45, {2.5f, 0, 0}}}},
    {"OneAxisLeavesTheOthers",
     R"({"curves": [{"path": "Lid", "property": "localPosition.z", "keys": [{"t": 0, "v": 7}]}]})",
     {{1, {0, 0, 7}}}},
};

class SampleTable : public AnimTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleTable, ChildFollowsTheKeys) {
    Animator* a = Animated(Controller(OneState(GetParam().clip)));
    GameObject* lid = GameObject::Create("Lid");
    // The child joins after the animator is made but before a frame has run, so the path "Lid" has
    // to be resolved no earlier than the first step.
    lid->transform().SetParent(&a->transform(), false);
    int frames = 0;
    for (const auto& [run, expected] : GetParam().samples) {
        Run(run);
        frames += run;
        const Vec3 p = lid->transform().localPosition;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(p[i], expected[i], 1e-3) << "after " << frames << " frames, axis " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, SampleTable, ::testing::ValuesIn(kSampleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy of an animated object made after the original has played drives its own children.
TEST_F(AnimTest, CopiedAnimatorBindsItsOwnTree) {
    Animator* a = Animated(Controller(OneState(kSampleCases[0].clip)), "Original");
    GameObject* lid = GameObject::Create("Lid");
    lid->transform().SetParent(&a->transform(), false);
    Run(16);
    GameObject* copy = GameObject::Instantiate(a->gameObject());
    Transform* copyLid = copy->transform().Find("Lid");
    ASSERT_NE(copyLid, nullptr);
    // The curve's x rises by 2 in 0.5 s. The original has now run 24 frames and stands at 23/60 s,
    // x about 1.53; the copy has run 8 and stands at 7/60 s, x about 0.47. A copy still bound to
    // the first tree would leave its own Lid behind.
    Run(8);
    EXPECT_NEAR(copyLid->localPosition.x, 2 * (7 / 60.f) / 0.5f, 1e-3) << "the copy plays from its own start";
    EXPECT_NEAR(lid->transform().localPosition.x, 2 * (23 / 60.f) / 0.5f, 1e-3);
}

TEST_F(AnimTest, RotationAndScaleCurves) {
    Animator* a = Animated(Controller(OneState(R"({"curves": [
        {"property": "localEulerAngles", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 90, 0]}]},
        {"property": "localScale.y", "keys": [{"t": 0, "v": 0.2}, {"t": 1, "v": 0.4}]}]})")));
    // Frame 31 is 0.5 s, halfway between the keys: 45 degrees and a scale of 0.3. The x scale has
    // no curve and must stay 1.
    Run(31);
    EXPECT_NEAR(a->transform().localEulerAngles().y, 45, 1e-2);
    EXPECT_NEAR(a->transform().localScale.y, 0.3f, 1e-4);
    EXPECT_FLOAT_EQ(a->transform().localScale.x, 1);
}

TEST_F(AnimTest, ActiveKeysSwitchChildrenEvenWhenTheyStartInactive) {
    Animator* a = Animated(Controller(OneState(R"({"curves": [
        {"path": "Glow", "property": "active", "keys": [{"t": 0, "v": false}, {"t": 0.5, "v": true}]},
        {"path": "Arm/Hand", "property": "active", "keys": [{"t": 0, "v": true}, {"t": 0.25, "v": false}]}]})")));
    GameObject* glow = GameObject::Create("Glow");
    glow->transform().SetParent(&a->transform(), false);
    GameObject* arm = GameObject::Create("Arm");
    arm->transform().SetParent(&a->transform(), false);
    GameObject* hand = GameObject::Create("Hand");
    hand->transform().SetParent(&arm->transform(), false);
    // Hand is inactive before playback starts, so the lookup of "Arm/Hand" must find inactive
    // children too, or its key at time 0 could not switch it on.
    hand->SetActive(false);
    Run(1);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_TRUE(hand->activeSelf());
    Run(15);
    EXPECT_FALSE(hand->activeSelf()) << "0.25 s";
    // Thirty frames in all put the clip at 29/60 s, just short of Glow's second key, so the value
    // must still be the first key's.
    Run(14);
    EXPECT_FALSE(glow->activeSelf()) << "active keys never blend";
    Run(1);
    EXPECT_TRUE(glow->activeSelf()) << "0.5 s";
}

// A component whose colour the animator can reach only through the setter that the test registers.
class Tint : public Component {
    MARBO_COMPONENT(Tint)
  public:
    Color color{1, 1, 1, 1};
};
MARBO_DEFINE_TYPE(Tint)

TEST_F(AnimTest, ColourThroughARegisteredProperty) {
    // Ties the clip's "color" on a Tint to this setter. It comes before any frame runs, so the
    // curve finds the property when it is first played.
    AnimatedProperties::RegisterColor<Tint>("color", [](Tint& t, const Color& c) { t.color = c; });
    Animator* a = Animated(Controller(OneState(R"({"curves": [
        {"component": "Tint", "property": "color", "keys": [{"t": 0, "v": "#000000ff"}, {"t": 1, "v": [1, 0.5, 0, 0]}]}
      ]})")));
    Tint* tint = a->gameObject().AddComponent<Tint>();
    // Halfway between the keys red is 0.5, green 0.25 and alpha 0.5. The first key is a hex string
    // and the second an array, so both forms must give the same kind of value; alpha falls from
    // ff, which is 1, to 0.
    Run(31);
    EXPECT_NEAR(tint->color.r, 0.5f, 1e-4);
    EXPECT_NEAR(tint->color.g, 0.25f, 1e-4);
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-4);
}

// Records each call with the frame it came in, so a test can compare both the order and the timing
// of events.
class Bell : public Component {
    MARBO_COMPONENT(Bell)
  public:
    std::vector<std::pair<int, int>> rings;  // (frame, argument)
    void Ring(int arg) { rings.push_back({Time::frameCount(), arg}); }
    // Registers the method under the name that the clip's events use to call it.
    static void Describe(TypeBuilder<Bell>& t) { t.Method("Ring", &Bell::Ring); }
};
MARBO_DEFINE_TYPE(Bell)

TEST_F(AnimTest, EventsCallTheObjectsMethodWhenPlaybackPassesThem) {
    // The clip has no curves, so its length is given outright and sets where the loop wraps.
    Animator* a = Animated(Controller(OneState(R"({"length": 0.5, "loop": true, "events": [
        {"t": 0, "function": "Ring", "arg": 1}, {"t": 0.25, "function": "Ring", "arg": 2}]})")));
    Bell* bell = a->gameObject().AddComponent<Bell>();
    Run(61);
    // Entered at frame 1 (time 0); time t is reached at frame 1 + 60 t; the loop restarts every 0.5 s.
    const std::vector<std::pair<int, int>> expected{{1, 1}, {16, 2}, {31, 1}, {46, 2}, {61, 1}};
    // Comparing the whole list also catches an event that fires twice or is skipped at the wrap,
    // where time 0 comes round again.
    EXPECT_EQ(bell->rings, expected);
}

TEST_F(AnimTest, EventWithoutReceiverWarns) {
    Animated(Controller(OneState(R"({"events": [{"t": 0, "function": "Nobody"}]})")), "Quiet");
    // The event sits at time 0 and so fires on the first frame; capture must begin before that.
    Log::BeginCapture();
    Run(2);
    Log::EndCapture();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning,
                              "Animator on \"Quiet\": animation event \"Nobody\" has no receiver"));
}

// Moves x by 6 per second, or 0.1 per frame, so x divided by 6 is the time played.
const char* kSlide =
    R"({"curves": [{"property": "localPosition.x", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 6}]}]})";

TEST_F(AnimTest, DisabledAnimatorStandsStillAndRestartsWhenSwitchedOn) {
    Animator* a = Animated(Controller(OneState(kSlide)));
    Run(31);
    EXPECT_NEAR(a->transform().localPosition.x, 3, 1e-4);
    a->SetEnabled(false);
    Run(30);
    EXPECT_NEAR(a->transform().localPosition.x, 3, 1e-4);
    a->SetEnabled(true);
    // Time starts over at 0 on the first frame after switching on, so x drops from 3 back to 0.
    Run(1);
    EXPECT_FLOAT_EQ(a->transform().localPosition.x, 0);
}

TEST_F(AnimTest, KeepStateOnDisableResumesWhereItStood) {
    Animator* a = Animated(Controller(OneState(kSlide)));
    a->keepStateOnDisable = true;
    Run(31);
    a->gameObject().SetActive(false);
    Run(30);
    a->gameObject().SetActive(true);
    // The 30 inactive frames do not count: playback goes on from 30/60 s to 31/60 s, so x is 6 *
    // 31/60 = 3.1.
    Run(1);
    EXPECT_NEAR(a->transform().localPosition.x, 3.1f, 1e-4);
}

TEST_F(AnimTest, AnimatorSwitchedOffInTheSceneStartsWhenSwitchedOn) {
    Animator* a = Animated(Controller(OneState(kSlide)));
    a->SetEnabled(false);
    // The animator was switched off before its first frame, so it must not write even its starting
    // pose over this 9.
    a->transform().localPosition.x = 9;
    Run(30);
    EXPECT_FLOAT_EQ(a->transform().localPosition.x, 9);
    a->SetEnabled(true);
    Run(31);
    EXPECT_NEAR(a->transform().localPosition.x, 3, 1e-4);
}

TEST_F(AnimTest, GameTimeAnimatorStopsAtTimeScaleZeroUnscaledOneGoesOn) {
    Animator* game = Animated(Controller(OneState(kSlide)), "Game");
    Animator* menu = Animated(Controller(OneState(kSlide)), "Menu");
    menu->updateMode = AnimatorUpdateMode::UnscaledTime;
    // Both animators enter their state at time 0 before the clock stops. In the next 30 frames the
    // unscaled one gains 0.5 s and reaches x = 3, while the other stays at 0.
    Run(1);
    Time::SetTimeScale(0);
    Run(30);
    // The time scale is shared by the whole program, so it goes back to 1 before the test ends.
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(game->transform().localPosition.x, 0);
    EXPECT_NEAR(menu->transform().localPosition.x, 3, 1e-4);
}

}  // namespace
}  // namespace marbo::test
