/*
 * Steps the cube's level frame by frame and checks the fall that loses the run, the squash and
 * sound of a landing, the Talk wobble and the trailing camera. Short effects are caught by
 * sampling the scale after each frame, since a single look at the end would only show the cube at
 * rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/save/save_keys.h"
#include "tests/game/cube_fixture.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::testing;

namespace {

class CubeFallAndEffectsTest : public CubeFixture {
  protected:
    // A contact may play either clip. The count also includes touches during Load, so tests
    // compare it with a value taken beforehand.
    int ContactSounds() const { return audio->PlayCount("hit0") + audio->PlayCount("hit1"); }
    float ScaleY() const { return cube()->transform().localScale.y; }
    int LoseLines() const {
        const auto& lines = Log::Captured();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [](const LogLine& l) { return l.text == "Lose !"; }));
    }
};

TEST_F(CubeFallAndEffectsTest, FallingBelowTheKillHeightLosesOnce) {
    struct Case {
        bool controlOn;
        int loses;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.controlOn ? "control on" : "control off");
        Load();
        // SetUp does not run between the two cases, so the capture is restarted here; the "Lose !"
        // line of the first case would otherwise count in the second.
        Log::BeginCapture();
        // The kill height is watched by PlayerControl: with it switched off the cube falls just as
        // far but nothing is lost.
        cube()->GetComponent<PlayerControl>()->SetEnabled(c.controlOn);
        Tile(0, 0)->SetActive(false);
        Seconds(1.f);
        EXPECT_EQ(loses, 0) << "still above the line at " << cubePosition().y;
        Seconds(2.f);
        EXPECT_LT(cubePosition().y, -15.f);
        EXPECT_EQ(loses, c.loses);
        EXPECT_EQ(LoseLines(), c.loses);
        if (c.controlOn) {
            EXPECT_EQ(state(), LevelStates::State::Lose);
            EXPECT_EQ(Time::timeScale(), 0.f);
        }
        // Frames keep running below the line with the game stopped.
        Seconds(1.f);
        EXPECT_EQ(loses, c.loses);
        // The loss left time stopped, and the next case needs it running for its cube to settle
        // and fall.
        Time::SetTimeScale(1);
    }
}

TEST_F(CubeFallAndEffectsTest, ALandingSquashesOnceWithOneSoundAndReturnsToRest) {
    // With reduced motion the body squashes just the same (the physics must not change), but the shape
    // that is drawn keeps its rest height all along.
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        // Set before Load so that the cube's components find the setting when they start.
        SetFlag(SaveKeys::kReducedMotion.key, reduced);
        Load();
        Transform* shape = &GameObject::Create("PlayerShape")->transform();
        shape->SetParent(&cube()->transform(), false);
        EXPECT_FLOAT_EQ(ScaleY(), PlayerEffect::kRestScaleY);
        const int soundsBefore = ContactSounds();
        SwipeBy({100, 100});
        float lowest = 1;
        float drawnLowest = 1;
        float drawnHighest = 0;
        for (int i = 0; i < 90; ++i) {
            Frames(1);
            lowest = std::min(lowest, ScaleY());
            // The shape is a child of the cube, so its drawn height is the product of both scales.
            // When the body goes from 0.2 to 0.15, the shape has to grow to about 1.33 to look
            // unchanged.
            const float drawn = ScaleY() * shape->localScale.y;
            drawnLowest = std::min(drawnLowest, drawn);
            drawnHighest = std::max(drawnHighest, drawn);
        }
        EXPECT_NEAR(lowest, PlayerEffect::kRestScaleY - 0.05f, 0.01f);
        EXPECT_FLOAT_EQ(ScaleY(), PlayerEffect::kRestScaleY);
        EXPECT_EQ(ContactSounds() - soundsBefore, 1);
        if (reduced) {
            EXPECT_NEAR(drawnLowest, PlayerEffect::kRestScaleY, 1e-5f);
            EXPECT_NEAR(drawnHighest, PlayerEffect::kRestScaleY, 1e-5f);
        } else {
            EXPECT_NEAR(drawnLowest, PlayerEffect::kRestScaleY - 0.05f, 0.01f);
        }
    }
}

TEST_F(CubeFallAndEffectsTest, TalkWobblesNineTimesAndEndsAtRest) {
    Load();
    // Each value is an offset from the rest scale, not from the wobble before it.
    const float wobbles[] = {-0.03f, 0.02f, -0.03f, -0.02f, -0.03f, -0.02f, -0.03f, -0.03f, -0.02f};
    const float start = Time::time();
    cube()->GetComponent<PlayerEffect>()->Talk();
    std::vector<std::pair<float, float>> samples;  // (seconds since Talk, Y scale)
    // 3.6 s reaches past the last peak at 0.35 * 8 + 0.15 = 2.95 s and leaves time to come back to
    // rest.
    for (int i = 0; i < static_cast<int>(3.6f / kFrame); ++i) {
        Frames(1);
        samples.push_back({Time::time() - start, ScaleY()});
    }
    // Each wobble peaks 0.15 s after its call, the calls 0.35 s apart.
    for (int k = 0; k < 9; ++k) {
        const float peak = 0.35f * k + 0.15f;
        // Frames rarely fall exactly on a peak, so the sample closest in time is used, and the
        // tolerance below covers the small difference.
        const auto at =
            std::min_element(samples.begin(), samples.end(), [peak](const auto& a, const auto& b) {
                return std::abs(a.first - peak) < std::abs(b.first - peak);
            });
        EXPECT_NEAR(at->second, PlayerEffect::kRestScaleY + wobbles[k], 0.004f) << "wobble " << k;
    }
    EXPECT_FLOAT_EQ(ScaleY(), PlayerEffect::kRestScaleY);
}

TEST_F(CubeFallAndEffectsTest, ASwitchedOffEffectIgnoresContacts) {
    Load();
    // Switched off only after Load, when the first touch has already played out and the cube is
    // back at its rest scale.
    cube()->GetComponent<PlayerEffect>()->SetEnabled(false);
    const int soundsBefore = ContactSounds();
    SwipeBy({100, 100});
    float lowest = 1;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        lowest = std::min(lowest, ScaleY());
    }
    EXPECT_FLOAT_EQ(lowest, PlayerEffect::kRestScaleY);
    EXPECT_EQ(ContactSounds(), soundsBefore);
}

TEST_F(CubeFallAndEffectsTest, TheCameraTrailsByItsRateAndStandsStillWithTimeStopped) {
    Load();
    CameraFollow* follow = cameraObject.Get()->GetComponent<CameraFollow>();
    follow->smoothSpeed = 6;
    Transform& cam = cameraObject.Get()->transform();
    cam.SetPosition(cubePosition() + kCameraOffset + Vec3(3, 0, 0));
    Vec3 before = cam.position();
    Frames(1);
    const Vec3 desired = cubePosition() + kCameraOffset;
    // One frame closes 6 / 60 = a tenth of the gap, so the 3 units shrink to about 2.7.
    EXPECT_NEAR(cam.position().x, before.x + (desired.x - before.x) * 6 * kFrame, 1e-4f);

    Time::SetTimeScale(0);
    before = cam.position();
    // The camera is still well short of its goal, so it would move if time were running.
    Frames(10);
    EXPECT_EQ(cam.position(), before);
    Time::SetTimeScale(1);

    // Time runs again by now, so the switch alone has to hold the camera still.
    follow->on = false;
    before = cam.position();
    Frames(10);
    EXPECT_EQ(cam.position(), before);
}

}  // namespace
