#include <algorithm>
#include <vector>

#include "tween_fixture.h"

namespace marbo::test {
namespace {

struct JumpCase {
    const char* name;
    Vec3 start, end;
    float power;
    int hops;
    float duration;
};

// The cube's hop (power 0.5, 0.4 s) up a 0.3 step and down one, a bump (power 0.3, 0.3 s) and two hops.
const JumpCase kJumps[] = {
    {"HopUp", {0, 0.2f, 0}, {-1, 0.5f, 0}, 0.5f, 1, 0.4f},
    {"HopDown", {0, 0.2f, 0}, {0, -0.4f, -1}, 0.5f, 1, 0.4f},
    {"Bump", {2, 0.2f, 3}, {1.6f, 0.6f, 3}, 0.3f, 1, 0.3f},
    {"TwoHops", {0, 0, 0}, {4, 0, 0}, 1.f, 2, 0.4f},
};

class JumpTable : public TweenTest, public ::testing::WithParamInterface<JumpCase> {};

// Frame by frame: x and z go straight and evenly (linear ease); each hop peaks `power` above the straight
// line at its middle and meets the line between hops; the jump lands exactly on the end when its time is up.
TEST_P(JumpTable, ArcPeaksAtPowerAndLandsOnTheEnd) {
    const JumpCase& c = GetParam();
    GameObject* cube = GameObject::Create("Player");
    cube->transform().SetPosition(c.start);
    TweenHandle h =
        Tweens::DoJump(cube->transform(), c.end, c.power, c.hops, c.duration).SetEase(Ease::Linear);

    const int frames = static_cast<int>(std::lround(c.duration * 60));
    const int framesPerHop = frames / c.hops;
    for (int f = 1; f <= frames; ++f) {
        Run(1);
        const float p = float(f) / frames;
        const Vec3 at = cube->transform().position();
        const float line = c.start.y + (c.end.y - c.start.y) * p;
        EXPECT_NEAR(at.x, c.start.x + (c.end.x - c.start.x) * p, 1e-4) << "frame " << f;
        EXPECT_NEAR(at.z, c.start.z + (c.end.z - c.start.z) * p, 1e-4) << "frame " << f;
        EXPECT_GE(at.y, line - 1e-4) << "frame " << f;
        EXPECT_LE(at.y, line + c.power + 1e-4) << "frame " << f;
        if (f % framesPerHop == framesPerHop / 2) {
            EXPECT_NEAR(at.y, line + c.power, 1e-3) << "apex, frame " << f;
        }
        if (f % framesPerHop == 0) {
            EXPECT_NEAR(at.y, line, 1e-3) << "hop end, frame " << f;
        }
        EXPECT_EQ(h.IsActive(), f < frames) << "frame " << f;
    }
    const Vec3 landed = cube->transform().position();
    EXPECT_NEAR(landed.x, c.end.x, 1e-5);
    EXPECT_NEAR(landed.y, c.end.y, 1e-5);
    EXPECT_NEAR(landed.z, c.end.z, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Jumps, JumpTable, ::testing::ValuesIn(kJumps),
                         [](const auto& info) { return std::string(info.param.name); });

// The cube's bump: a jump towards the wall, and 0.2 s later a jump back to where it stood. From the moment
// the return starts it decides the position, although the bump still runs for 0.1 s: tweens step in the order
// they were made, so the return starts from where the bump put the cube in that frame and writes last.
TEST_F(TweenTest, LaterJumpDecidesWhileBothRun) {
    GameObject* cube = GameObject::Create("Player");
    const Vec3 home{0, 0.2f, 0};
    cube->transform().SetPosition(home);
    TweenHandle bump =
        Tweens::DoJump(cube->transform(), {-0.4f, 0.6f, 0}, 0.3f, 1, 0.3f).SetEase(Ease::Linear);
    Run(12);
    TweenHandle back = Tweens::DoJump(cube->transform(), home, 0.3f, 1, 0.3f).SetEase(Ease::Linear);
    const float turnedAtX = -0.4f * 13 / 18;  // the bump's own step in the frame the return starts
    for (int f = 1; f <= 6; ++f) {
        Run(1);
        const float p = f / 18.f;
        EXPECT_NEAR(cube->transform().position().x, turnedAtX + (home.x - turnedAtX) * p, 1e-4) << f;
    }
    EXPECT_FALSE(bump.IsActive());
    Run(12);
    EXPECT_FALSE(back.IsActive());
    EXPECT_NEAR(glm::length(cube->transform().position() - home), 0.f, 1e-5);
}

}  // namespace
}  // namespace marbo::test
