// Each board mechanic's states must stay apart for players with a colour-vision deficiency: the colours
// of a state pair, as protanopes, deuteranopes and tritanopes see them, differ in lightness or in colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/content.h"
#include "engine/render/colour_vision.h"
#include "engine/render/material.h"
#include "tests/support/shipped_game_test.h"

namespace marbo::game::test {
namespace {

// Two colours read as different states when one is a quarter lighter than the other (luminance
// contrast ratio) or their simulated colours lie this far apart (sRGB units).
constexpr float kContrast = 1.25f;
constexpr float kDistance = 0.25f;

float Contrast(const Color& a, const Color& b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float Distance(const Color& a, const Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

using ColourStatesTest = ShippedGameTest;

TEST_F(ColourStatesTest, EveryMechanicsStatesDifferUnderEachColourVisionDeficiency) {
    struct Pair {
        const char* mechanic;
        const char* off;
        const char* on;
    } const pairs[] = {
        {"pipe", "PipeDark", "PipeLit"},
        {"pipe end", "PipeEndOff", "PipeEndOn"},
        {"path cube lit green", "PathGray", "PathGreen"},
        {"path cube lit red", "PathGray", "PathRed"},
        {"path cube green or red", "PathGreen", "PathRed"},
        {"portal", "PortalClosed", "PortalRing"},
        {"plate", "PlateCap", "PlatePressedMark"},
        {"colour tile green", "ColourTileTop", "GreenTileTop"},
        {"colour tile red", "ColourTileTop", "RedTileBody"},
        {"colour tile green or red", "GreenTileTop", "RedTileBody"},
    };
    for (const Pair& p : pairs) {
        const Material* off = Content::Get().Find<Material>(p.off);
        const Material* on = Content::Get().Find<Material>(p.on);
        ASSERT_NE(off, nullptr) << p.off;
        ASSERT_NE(on, nullptr) << p.on;
        for (ColourVision v :
             {ColourVision::Protanopia, ColourVision::Deuteranopia, ColourVision::Tritanopia}) {
            const Color a = SimulateColourVision(off->color, v), b = SimulateColourVision(on->color, v);
            EXPECT_TRUE(Contrast(a, b) >= kContrast || Distance(a, b) >= kDistance)
                << p.mechanic << " under " << ColourVisionName(v) << ": contrast " << Contrast(a, b)
                << ", distance " << Distance(a, b);
        }
    }
}

TEST(ColourVisionTest, GreysStayGreyAndRedAndGreenMeetForRedGreenDeficiencies) {
    for (ColourVision v : {ColourVision::Protanopia, ColourVision::Deuteranopia, ColourVision::Tritanopia}) {
        for (float g : {0.f, 0.5f, 1.f}) {
            const Color s = SimulateColourVision({g, g, g, 1}, v);
            EXPECT_NEAR(s.r, g, 0.01f);
            EXPECT_NEAR(s.g, g, 0.01f);
            EXPECT_NEAR(s.b, g, 0.01f);
        }
        EXPECT_EQ(ColourVisionFromName(ColourVisionName(v)), v);
    }
    EXPECT_FALSE(ColourVisionFromName("colourblind"));
    // A red and a green of about equal lightness become hard to tell apart without red or green cones.
    const Color red{0.8f, 0.3f, 0.2f, 1}, green{0.3f, 0.5f, 0.2f, 1};
    EXPECT_GT(Distance(red, green), 0.4f);
    for (ColourVision v : {ColourVision::Protanopia, ColourVision::Deuteranopia})
        EXPECT_LT(Distance(SimulateColourVision(red, v), SimulateColourVision(green, v)), 0.15f)
            << ColourVisionName(v);

    Picture picture{1, 1, {200, 80, 50, 255}};
    SimulateColourVision(picture, ColourVision::Deuteranopia);
    const Color expected = SimulateColourVision(Color::FromBytes(200, 80, 50), ColourVision::Deuteranopia);
    EXPECT_NEAR(picture.rgba[0], expected.r * 255, 1);
    EXPECT_NEAR(picture.rgba[1], expected.g * 255, 1);
    EXPECT_NEAR(picture.rgba[2], expected.b * 255, 1);
    EXPECT_EQ(picture.rgba[3], 255);
}

}  // namespace
}  // namespace marbo::game::test
