/*
 * Checks the camera's mapping between world and screen, and the choice of the main camera, without
 * drawing anything. Each test makes its own Engine first, then its cameras. Screen y grows
 * upwards, and z carries the distance in front of the camera.
 */
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "render_fixture.h"

namespace marbo {
namespace {

// The board conventions the cube's hops rely on, seen from the isometric camera at (+d, +h, +d).
TEST(CameraTest, IsometricViewPutsEachAxisOnItsScreenDiagonal) {
    Engine engine;
    const Vec3 target(2, 0, 3);
    Camera* cam = test::MakeIsometricCamera(target);
    const Vec3 centre = cam->WorldToScreenPoint(target);
    EXPECT_NEAR(centre.x, 640.f, 0.5f);
    EXPECT_NEAR(centre.y, 360.f, 0.5f);
    EXPECT_GT(centre.z, 0.f);

    struct Case {
        const char* hop;
        Vec3 step;
        float sx, sy;  // expected screen direction signs
    };
    // The camera stands on the +x and +z side, so steps towards -x or -z lead away from it and
    // rise on the screen, while +x and +z sink.
    const Case cases[] = {
        {"RightForward", {-1, 0, 0}, +1, +1},
        {"LeftForward", {0, 0, -1}, -1, +1},
        {"RightBack", {0, 0, 1}, +1, -1},
        {"LeftBack", {1, 0, 0}, -1, -1},
    };
    for (const Case& c : cases) {
        const Vec3 moved = cam->WorldToScreenPoint(target + c.step);
        const float dx = moved.x - centre.x, dy = moved.y - centre.y;
        // Multiplying by the expected sign lets one comparison serve both directions: a dx of -50
        // with sx -1 gives 50.
        EXPECT_GT(dx * c.sx, 20.f) << c.hop;
        EXPECT_GT(dy * c.sy, 10.f) << c.hop;
    }
    // Up in the world is up on the screen.
    EXPECT_GT(cam->WorldToScreenPoint(target + Vec3(0, 1, 0)).y, centre.y + 20.f);
}

TEST(CameraTest, ScreenPointsRoundTripInBothProjections) {
    Engine engine;
    Camera* cam = test::MakeIsometricCamera({0, 0, 0});
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        cam->orthographicSize = 4.f;
        for (const Vec3 p : {Vec3(0, 0, 0), Vec3(1.5f, -0.5f, 2), Vec3(-3, 2, 1)}) {
            const Vec3 s = cam->WorldToScreenPoint(p);
            // The round trip works because s.z keeps the depth that the pixel alone would lose.
            const Vec3 back = cam->ScreenToWorldPoint(s);
            EXPECT_NEAR(glm::distance(back, p), 0.f, 1e-3f) << (ortho ? "ortho " : "perspective ") << p.x;
            // z is the distance in front of the camera along its view direction.
            EXPECT_NEAR(s.z, glm::dot(p - cam->transform().position(), cam->transform().forward()), 1e-3f);
        }
        const Ray ray = cam->ScreenPointToRay({100, 200, 0});
        // The distance of 5 is arbitrary: each point ahead on the ray must project to the same
        // pixel.
        const Vec3 onRay = ray.GetPoint(5.f);
        const Vec3 s = cam->WorldToScreenPoint(onRay);
        EXPECT_NEAR(s.x, 100.f, 0.05f);
        EXPECT_NEAR(s.y, 200.f, 0.05f);
    }
}

TEST(CameraTest, HeadlessScreenIsTheInputScreenAndRectNarrowsIt) {
    Engine engine;
    InstallInput(engine).SetScreenSize({1920, 1080});
    Camera* cam = test::MakeIsometricCamera({0, 0, 0});
    EXPECT_EQ(cam->pixelWidth(), 1920);
    EXPECT_EQ(cam->pixelHeight(), 1080);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 960.f, 0.5f);
    // The right half of the screen: 1920 * 0.5 = 960 wide, with its centre at 960 + 480 = 1440,
    // since screen points count from the whole screen's edge.
    cam->rect = {0.5f, 0.f, 0.5f, 1.f};
    EXPECT_EQ(cam->pixelWidth(), 960);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 1440.f, 0.5f);
    EXPECT_NEAR(cam->aspect(), 960.f / 1080.f, 1e-5f);
}

TEST(CameraTest, MainIsTheFirstEnabledTaggedCameraElseAnyEnabledOne) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = GameObject::Create("Side")->AddComponent<Camera>();
    Camera* tagged = test::MakeIsometricCamera({0, 0, 0});
    engine.Frame(1.f / 60);
    // The tagged camera wins although the plain one was created first.
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    // An enabled camera on an inactive object does not count either, which leaves none.
    plain->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace marbo
