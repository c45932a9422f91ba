/*
 * Checks rotations between Euler angles and quaternions, and how transforms combine, change
 * parents, look up children by path and place copies. Expected values are worked out by hand from
 * one rule: a local point is scaled, then turned, then moved by its parent, and so on up the
 * chain. The pure rotation tests need no engine, while those that create objects run on the
 * CoreTest fixture. Quaternions are compared as turns and vectors axis by axis within kEps,
 * because one rotation can have several quaternions and several sets of angles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/unit/core/recorder.h"

namespace marbo::test {
namespace {

constexpr float kEps = 1e-4f;

// Copies each argument once, so an expression with side effects is safe to pass, and the do/while
// makes it one statement that can follow an unbraced for. Braces do not shield commas from the
// preprocessor, so a vector literal has to be written Vec3(7, -2, 3), not {7, -2, 3}.
#define EXPECT_VEC3_NEAR(a, b)                \
    do {                                      \
        const Vec3 va = (a), vb = (b);        \
        EXPECT_NEAR(va.x, vb.x, kEps) << "x"; \
        EXPECT_NEAR(va.y, vb.y, kEps) << "y"; \
        EXPECT_NEAR(va.z, vb.z, kEps) << "z"; \
    } while (0)

/// Same rotation (q and -q are the same turn).
bool SameRotation(const Quat& a, const Quat& b) {
    // Both must have unit length: the absolute dot product is then the cosine of half the angle
    // between them. The tolerance of 1e-5 lets through differences up to about half a degree.
    return std::abs(std::abs(glm::dot(a, b)) - 1.f) < 1e-5f;
}

// The parent is set before the pose is written, so pos, euler and scale are local to it; without a
// parent they are world values.
GameObject* MakePosed(const char* name, Vec3 pos, Vec3 euler, Vec3 scale, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name);
    if (parent) o->transform().SetParent(&parent->transform(), false);
    o->transform().localPosition = pos;
    o->transform().SetLocalEulerAngles(euler);
    o->transform().localScale = scale;
    return o;
}

struct RotateCase {
    Vec3 euler;
    Vec3 in;
    Vec3 out;
};

class EulerRotation : public ::testing::TestWithParam<RotateCase> {};

// Left-handed, degrees, z then x then y; a positive turn is clockwise looking along the axis to the origin.
TEST_P(EulerRotation, TurnsVectorsAsTheWorldConventionSays) {
    EXPECT_VEC3_NEAR(EulerToQuat(GetParam().euler) * GetParam().in, GetParam().out);
}

// The first four cases turn about a single axis, the last three about two, where a wrong order
// shows. With y applied first, {0, 90, 90} would send x to (0, 0, -1) and z would leave it there,
// instead of (0, 1, 0).
INSTANTIATE_TEST_SUITE_P(Core, EulerRotation,
                         ::testing::Values(RotateCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                                           RotateCase{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
                                           RotateCase{{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                                           RotateCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
                                           // z before y: x turns to up, then y leaves it.
                                           RotateCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
                                           // x before y: forward turns down, then y leaves it.
                                           RotateCase{{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
                                           // z before x: x turns to up, then x turns up to forward.
                                           RotateCase{{90, 0, 90}, {1, 0, 0}, {0, 0, 1}}));

class EulerRoundTrip : public ::testing::TestWithParam<Vec3> {};

TEST_P(EulerRoundTrip, AnglesComeBackInZeroTo360) {
    const Vec3 in = GetParam();
    const Vec3 out = QuatToEuler(EulerToQuat(in));
    EXPECT_TRUE(SameRotation(EulerToQuat(out), EulerToQuat(in)));
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(out[i], 0.f);
        EXPECT_LT(out[i], 360.f);
        // Brings the input into the range of the output; adding 720 first keeps fmod from
        // returning a negative number: -90 becomes 630, then 270.
        const float wrapped = std::fmod(in[i] + 720.f, 360.f);
        // Takes the difference the short way round, so angles on both sides of 0 count as close:
        // 359.999 against 0 gives 899.999, then 179.999, then -0.001.
        EXPECT_NEAR(std::fmod(out[i] - wrapped + 540.f, 360.f) - 180.f, 0.f, 1e-2f) << "axis " << i;
    }
}

// Each pitch lies within 90 degrees of level, since a steeper one has an equal rotation with other
// angles. At 90 and 270 the y and z turns share one axis and only their combination is fixed, so
// those cases have z = 0 and expect the whole turn back in y.
INSTANTIATE_TEST_SUITE_P(Core, EulerRoundTrip,
                         ::testing::Values(Vec3{0, 0, 0}, Vec3{10, 20, 30}, Vec3{-60, 45, 170},
                                           Vec3{80, 350, 5}, Vec3{45, 180, 270}, Vec3{0, -90, 0},
                                           Vec3{90, 30, 0}, Vec3{270, 200, 0}, Vec3{0, 0, 359.5f}));

// With y and z both nonzero at a pitch of 90, the angles need not come back as they went in, so
// only the rotations are compared.
TEST(Transform, GimbalLockStillGivesTheSameRotation) {
    const Quat q = EulerToQuat({90, 30, 20});
    EXPECT_TRUE(SameRotation(EulerToQuat(QuatToEuler(q)), q));
    const Quat down = EulerToQuat({-90, 10, 40});
    EXPECT_TRUE(SameRotation(EulerToQuat(QuatToEuler(down)), down));
    // Just short of the pole the real pitch must survive. Snapping 89.95 to 90 would be an error
    // of 0.05 degrees, which SameRotation lets through, but it moves a unit axis by about 0.0009,
    // well over kEps.
    for (float x : {89.8f, 89.95f, -89.9f}) {
        const Quat near = EulerToQuat({x, 30, 20});
        const Quat back = EulerToQuat(QuatToEuler(near));
        for (Vec3 v : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) EXPECT_VEC3_NEAR(back * v, near * v);
    }
}

struct PoseCase {
    const char* name;
    Vec3 parentPos, parentEuler, parentScale;
    Vec3 childLocal;
    Vec3 childWorld;
};

class ParentedPose : public CoreTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(ParentedPose, WorldPositionFollowsRotatedAndScaledParent) {
    const PoseCase& c = GetParam();
    GameObject* parent = MakePosed("Parent", c.parentPos, c.parentEuler, c.parentScale);
    GameObject* child = MakePosed("Child", c.childLocal, {0, 0, 0}, {1, 1, 1}, parent);
    Transform& t = child->transform();
    EXPECT_VEC3_NEAR(t.position(), c.childWorld);
    EXPECT_VEC3_NEAR(Vec3(t.localToWorldMatrix() * Vec4(0, 0, 0, 1)), c.childWorld);
    EXPECT_VEC3_NEAR(parent->transform().InverseTransformPoint(c.childWorld), c.childLocal);

    // Setting a world pose has to undo the parent's turn, scale and offset before storing local
    // values; reading it back through the same parent shows that it did.
    t.SetPosition({7, -2, 3});
    EXPECT_VEC3_NEAR(t.position(), Vec3(7, -2, 3));
    const Quat world = EulerToQuat({0, 30, 0});
    t.SetRotation(world);
    EXPECT_TRUE(SameRotation(t.rotation(), world));
    EXPECT_VEC3_NEAR(t.forward(), world * Vec3(0, 0, 1));
}

// In the first case (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved by (1, 2, 3)
// to (1, 2, 1). The uneven scale catches a swapped order: scaling first gives (-3, 0, 0), turning
// first would give (-1, 0, 0). The names become part of the test names, so they must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Core, ParentedPose,
    ::testing::Values(PoseCase{"TurnedAndScaled", {1, 2, 3}, {0, 90, 0}, {2, 2, 2}, {1, 0, 0}, {1, 2, 1}},
                      PoseCase{"Pitched", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, -1, 0}},
                      PoseCase{"RolledUnevenScale", {0, 0, 0}, {0, 0, 90}, {1, 3, 1}, {0, 1, 0}, {-3, 0, 0}},
                      PoseCase{"Translated", {-4, 0, 2}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {-3, 1, 3}}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return std::string(info.param.name); });

// A's yaw of 90 turns local forward into world +x, so each step of 1 along local z adds 1 to x:
// 10, 11, 12.
TEST_F(CoreTest, GrandchildComposesBothParents) {
    GameObject* a = MakePosed("A", {10, 0, 0}, {0, 90, 0}, {1, 1, 1});
    GameObject* b = MakePosed("B", {0, 0, 1}, {0, 0, 0}, {1, 1, 1}, a);
    GameObject* c = MakePosed("C", {0, 0, 1}, {0, 0, 0}, {1, 1, 1}, b);
    EXPECT_VEC3_NEAR(b->transform().position(), Vec3(11, 0, 0));
    EXPECT_VEC3_NEAR(c->transform().position(), Vec3(12, 0, 0));
    EXPECT_VEC3_NEAR(c->transform().eulerAngles(), Vec3(0, 90, 0));
}

struct ReparentCase {
    bool worldPositionStays;
    Vec3 world, local, worldEuler, localScale;
};

class Reparent : public CoreTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(Reparent, KeepsWorldPoseOrLocalValues) {
    const ReparentCase& c = GetParam();
    GameObject* parent = MakePosed("Parent", {1, 0, 0}, {0, 90, 0}, {2, 2, 2});
    GameObject* child = MakePosed("Child", {5, 0, 0}, {0, 30, 0}, {1, 1, 1});
    child->transform().SetParent(&parent->transform(), c.worldPositionStays);
    EXPECT_VEC3_NEAR(child->transform().position(), c.world);
    EXPECT_VEC3_NEAR(child->transform().localPosition, c.local);
    EXPECT_VEC3_NEAR(child->transform().eulerAngles(), c.worldEuler);
    EXPECT_VEC3_NEAR(child->transform().localScale, c.localScale);
    EXPECT_EQ(parent->transform().childCount(), 1);
}

// Keeping the world pose: (5, 0, 0) is (4, 0, 0) from the parent, which turned back is (0, 0, 4)
// and halved by the scale (0, 0, 2). Keeping local values: (5, 0, 0) doubles to (10, 0, 0), turns
// to (0, 0, -10) and lands at (1, 0, -10), with yaw 90 + 30 = 120.
INSTANTIATE_TEST_SUITE_P(
    Core, Reparent,
    ::testing::Values(ReparentCase{true, {5, 0, 0}, {0, 0, 2}, {0, 30, 0}, {0.5f, 0.5f, 0.5f}},
                      ReparentCase{false, {1, 0, -10}, {5, 0, 0}, {0, 120, 0}, {1, 1, 1}}));

TEST_F(CoreTest, ReparentingRejectsCyclesAndUnparentingKeepsTheWorldPose) {
    GameObject* a = MakePosed("A", {1, 0, 0}, {0, 90, 0}, {1, 1, 1});
    GameObject* b = MakePosed("B", {0, 0, 1}, {0, 0, 0}, {1, 1, 1}, a);
    // A under its own child, or under itself, would make a loop that a walk up the parents never
    // leaves; the call must change nothing.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    a->transform().SetParent(&a->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    b->transform().SetParent(nullptr);
    // B stood one unit along A's forward, which is world +x, so its world position 1 + 1 = 2
    // becomes its local one.
    EXPECT_VEC3_NEAR(b->transform().localPosition, Vec3(2, 0, 0));
    EXPECT_EQ(a->transform().childCount(), 0);
}

TEST_F(CoreTest, FindWalksChildPaths) {
    GameObject* root = GameObject::Create("Root");
    auto add = [](GameObject* parent, const char* name) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        return o;
    };
    add(root, "a");
    // Only the second "a" holds "b", so Find has to go on to later siblings when the first match
    // lacks the rest of the path.
    GameObject* secondA = add(root, "a");
    GameObject* b = add(secondA, "b");
    GameObject* c = add(b, "c");
    Transform& t = root->transform();
    EXPECT_EQ(t.Find("a/b"), &b->transform()) << "a later child of the same name may hold the path";
    EXPECT_EQ(t.Find("a/b/c"), &c->transform());
    EXPECT_EQ(t.Find("b"), nullptr) << "only direct children by plain name";
    EXPECT_EQ(t.Find("a/x"), nullptr);
    EXPECT_EQ(t.Find("a/b/c/d"), nullptr);
    EXPECT_EQ(c->transform().root(), &t);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(secondA->transform().GetSiblingIndex(), 1);
}

TEST_F(CoreTest, CopiesArePlacedInWorldOrUnderTheirNewParent) {
    GameObject* original = MakePosed("Original", {3, 0, 0}, {0, 45, 0}, {1, 1, 1});
    GameObject* holder = MakePosed("Holder", {0, 10, 0}, {0, 90, 0}, {1, 1, 1});

    // The position and rotation given here are world values even though a parent is passed too.
    GameObject* atWorld =
        GameObject::Instantiate(*original, {1, 2, 3}, EulerToQuat({0, 10, 0}), &holder->transform());
    EXPECT_VEC3_NEAR(atWorld->transform().position(), Vec3(1, 2, 3));
    EXPECT_TRUE(SameRotation(atWorld->transform().rotation(), EulerToQuat({0, 10, 0})));
    EXPECT_EQ(atWorld->transform().parent(), &holder->transform());

    GameObject* kept = GameObject::Instantiate(*original, &holder->transform(), true);
    EXPECT_VEC3_NEAR(kept->transform().position(), Vec3(3, 0, 0));
    GameObject* local = GameObject::Instantiate(*original, &holder->transform(), false);
    EXPECT_VEC3_NEAR(local->transform().localPosition, Vec3(3, 0, 0));
    // The kept local (3, 0, 0) is turned by the holder's yaw of 90 to (0, 0, -3) and raised by its
    // 10.
    EXPECT_VEC3_NEAR(local->transform().position(), Vec3(0, 10, -3));
}

}  // namespace
}  // namespace marbo::test
