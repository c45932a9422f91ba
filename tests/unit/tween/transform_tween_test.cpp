/*
 * Runs transform tweens against a real object hierarchy, first through a table with one row per
 * tween kind, then in separate tests for combined axes, rotation, snapping and frame timing. A
 * table row starts its tween through one function and is measured through another, so a single
 * test body serves world position, local position and scale. Frame counts follow from 60 frames
 * per second: a 0.5 s tween takes 30 frames. The last test compares a tween with a coroutine wait
 * begun in the same Update.
 */
#include <functional>
#include <string>

#include "engine/core/type_builder.h"
#include "tween_fixture.h"

namespace marbo::test {
namespace {

// Each case starts one transform tween on an object whose parent is offset, so world and local values differ.
struct TransformCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    std::string name;
    // Hands back the handle, so the test can still change the ease before the first step.
    std::function<TweenHandle(Transform&)> start;
    std::function<Vec3(const Transform&)> read;
    // Holds all three axes, including those the tween leaves alone: DoMoveX expects {4, 22, 33},
    // where 22 and 33 are the unchanged world y and z.
    Vec3 end;
};

const Vec3 kParentAt{10, 20, 30};
// Together with the parent's offset this puts the child at world (11, 22, 33).
const Vec3 kChildLocal{1, 2, 3};

const TransformCase kTransformCases[] = {
    {"DoMove",
     [](Transform& t) {
         // The target is a world position, so under this parent the local position has to end at
         // (-6, -15, -24).
         return Tweens::DoMove(t, {4, 5, 6}, 0.5f);
     },
     [](const Transform& t) { return t.position(); },
     {4, 5, 6}},
    {"DoMoveX",
     [](Transform& t) { return Tweens::DoMoveX(t, 4, 0.5f); },
     [](const Transform& t) { return t.position(); },
     {4, 22, 33}},
    {"DoMoveY",
     [](Transform& t) { return Tweens::DoMoveY(t, 5, 0.5f); },
     [](const Transform& t) { return t.position(); },
     {11, 5, 33}},
    {"DoMoveZ",
     [](Transform& t) { return Tweens::DoMoveZ(t, 6, 0.5f); },
     [](const Transform& t) { return t.position(); },
     {11, 22, 6}},
    {"DoLocalMove",
     [](Transform& t) {
         // Same numbers as DoMove but read as a local position; mixing up the two spaces would
         // fail one of the rows.
         return Tweens::DoLocalMove(t, {4, 5, 6}, 0.5f);
     },
     [](const Transform& t) { return t.localPosition; },
     {4, 5, 6}},
    {"DoLocalMoveX",
     [](Transform& t) { return Tweens::DoLocalMoveX(t, -80, 0.5f); },
     [](const Transform& t) { return t.localPosition; },
     {-80, 2, 3}},
    {"DoLocalMoveY",
     [](Transform& t) { return Tweens::DoLocalMoveY(t, 126, 0.5f); },
     [](const Transform& t) { return t.localPosition; },
     {1, 126, 3}},
    {"DoLocalMoveZ",
     [](Transform& t) { return Tweens::DoLocalMoveZ(t, 7, 0.5f); },
     [](const Transform& t) { return t.localPosition; },
     {1, 2, 7}},
    {"DoScale",
     [](Transform& t) {
         return Tweens::DoScale(t, {2, 3, 4}, 0.5f);
     },
     [](const Transform& t) { return t.localScale; },
     {2, 3, 4}},
    {"DoScaleX",
     [](Transform& t) { return Tweens::DoScaleX(t, 2, 0.5f); },
     [](const Transform& t) { return t.localScale; },
     {2, 1, 1}},
    {"DoScaleY",
     [](Transform& t) { return Tweens::DoScaleY(t, 0.15f, 0.5f); },
     [](const Transform& t) { return t.localScale; },
     {1, 0.15f, 1}},
    {"DoScaleZ",
     [](Transform& t) { return Tweens::DoScaleZ(t, 4, 0.5f); },
     [](const Transform& t) { return t.localScale; },
     {1, 1, 4}},
};

class TransformTable : public TweenTest, public ::testing::WithParamInterface<TransformCase> {};

// The tween reaches its end in exactly its duration (30 frames), halfway along the straight line at linear
// half time, and leaves the axes it does not drive alone.
TEST_P(TransformTable, ReachesEndInItsDuration) {
    const TransformCase& c = GetParam();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().localPosition = kParentAt;
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&parent->transform(), false);
    // Set after parenting, so the child's offset is exactly this whatever SetParent did to it.
    child->transform().localPosition = kChildLocal;
    Transform& t = child->transform();
    const Vec3 start = c.read(t);

    // Linear replaces the default OutQuad, which would already be three quarters of the way at
    // half time.
    TweenHandle h = c.start(t).SetEase(Ease::Linear);
    Run(15);
    const Vec3 half = c.read(t);
    // One formula covers driven and idle axes: for DoMoveX, x is (11 + 4) / 2 = 7.5, while y is
    // (22 + 22) / 2 = 22.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(half[i], (start[i] + c.end[i]) / 2, 1e-3) << "axis " << i;
    // Frame 29 of 30: the tween must still be active here and end on the very next frame.
    Run(14);
    EXPECT_TRUE(h.IsActive());
    Run(1);
    EXPECT_FALSE(h.IsActive());
    const Vec3 end = c.read(t);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(end[i], c.end[i], 1e-4) << "axis " << i;
}

INSTANTIATE_TEST_SUITE_P(Kinds, TransformTable, ::testing::ValuesIn(kTransformCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(TweenTest, TweensOfDifferentAxesCombine) {
    GameObject* o = GameObject::Create("Cube");
    Tweens::DoMoveX(o->transform(), 2, 0.5f);
    Tweens::DoMoveY(o->transform(), 3, 1.f);
    // The x tween ends at frame 30 and the y tween writes for 30 frames more, so x stays at 2 only
    // if the y tween does not write back an old x.
    Run(60);
    EXPECT_NEAR(o->transform().position().x, 2, 1e-5);
    EXPECT_NEAR(o->transform().position().y, 3, 1e-5);
}

TEST_F(TweenTest, RotateTurnsTheShortWayToTheEndRotation) {
    GameObject* o = GameObject::Create("Spinner");
    Tweens::DoRotate(o->transform(), {0, 90, 0}, 0.5f).SetEase(Ease::Linear);
    Run(15);
    EXPECT_NEAR(o->transform().eulerAngles().y, 45, 1e-2);
    Run(15);
    EXPECT_NEAR(o->transform().eulerAngles().y, 90, 1e-2);
}

TEST_F(TweenTest, SnappingRoundsOnlyWhenAsked) {
    GameObject* o = GameObject::Create("Cube");
    // After 25 of 60 frames the unrounded x is 3 * 25 / 60 = 1.25, which snapping turns into 1;
    // the second object shows the raw value.
    Tweens::DoMoveX(o->transform(), 3, 1.f).SetEase(Ease::Linear).SetSnapping(true);
    GameObject* free = GameObject::Create("Free");
    Tweens::DoMoveX(free->transform(), 3, 1.f).SetEase(Ease::Linear);
    Run(25);
    EXPECT_FLOAT_EQ(o->transform().position().x, 1.f);
    EXPECT_NEAR(free->transform().position().x, 1.25f, 1e-4);
}

// A tween started in a component's Update takes its first step in the next frame, so it ends together with
// a wait of the same length started at the same moment.
class StartsBoth : public Component {
    MARBO_COMPONENT(StartsBoth)
  public:
    // Both fields stay at -1 until their end is seen, so an end that never comes cannot pass for a
    // real frame number.
    int tweenEndFrame = -1;
    int waitEndFrame = -1;
    void Update() override {
        // Update runs again on later frames; without this guard each one would start another pair
        // and overwrite the recorded frames.
        if (m_started) return;
        m_started = true;
        Tweens::DoMoveX(transform(), 1, 0.4f).OnComplete([this] { tweenEndFrame = Time::frameCount(); });
        StartCoroutine(Wait());
    }

  private:
    Coroutine Wait() {
        // Must equal the tween's duration above, since the test compares the two end frames.
        co_await WaitForSeconds{0.4f};
        waitEndFrame = Time::frameCount();
    }
    bool m_started = false;
};
MARBO_DEFINE_TYPE(StartsBoth)

TEST_F(TweenTest, TweenMadeInUpdateEndsWithAWaitOfTheSameLength) {
    auto* c = GameObject::Create("Starter")->AddComponent<StartsBoth>();
    Run(40);
    // The first Update, in frame 1, starts both; 0.4 s is 24 frames, so the end falls in frame 25.
    // A first step taken in frame 1 itself would give 24.
    EXPECT_EQ(c->tweenEndFrame, 1 + 24);
    EXPECT_EQ(c->waitEndFrame, c->tweenEndFrame);
}

}  // namespace
}  // namespace marbo::test
