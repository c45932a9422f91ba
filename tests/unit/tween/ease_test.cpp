#include "engine/tween/ease.h"

#include <cmath>

#include "tween_fixture.h"

namespace marbo::test {
namespace {

struct EaseCase {
    Ease ease;
    // Fraction of the way from start to end at 0, 1/4, 1/2 and all of the duration.
    float at[4];
};

// The values are the textbook curves at those points (sine ones from cos/sin of 22.5 and 45 degrees).
const EaseCase kEases[] = {
    {Ease::Linear, {0.f, 0.25f, 0.5f, 1.f}},
    {Ease::InQuad, {0.f, 0.0625f, 0.25f, 1.f}},
    {Ease::OutQuad, {0.f, 0.4375f, 0.75f, 1.f}},
    {Ease::InOutQuad, {0.f, 0.125f, 0.5f, 1.f}},
    {Ease::InSine, {0.f, 0.0761205f, 0.2928932f, 1.f}},
    {Ease::OutSine, {0.f, 0.3826834f, 0.7071068f, 1.f}},
    {Ease::InOutSine, {0.f, 0.1464466f, 0.5f, 1.f}},
};

class EaseTable : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

// A one-second float tween from 2 to 6, sampled by stepping frames: checks the curve, the start and end
// values and that the tween lasts exactly its duration.
TEST_P(EaseTable, FloatTweenFollowsTheCurve) {
    const EaseCase& c = GetParam();
    float value = 2.f;
    bool completed = false;
    TweenHandle h = Tweens::DoFloat([&] { return value; }, [&](float v) { value = v; }, 6.f, 1.f)
                        .SetEase(c.ease)
                        .OnComplete([&] { completed = true; });
    auto expected = [&](int i) { return 2.f + 4.f * c.at[i]; };
    EXPECT_FLOAT_EQ(value, expected(0));
    Run(15);
    EXPECT_NEAR(value, expected(1), 1e-4);
    Run(15);
    EXPECT_NEAR(value, expected(2), 1e-4);
    Run(29);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(h.IsActive());
    Run(1);
    EXPECT_FLOAT_EQ(value, expected(3));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(h.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Eases, EaseTable, ::testing::ValuesIn(kEases), [](const auto& info) {
    return std::string(EnumNames<Ease>::names[int(info.param.ease)]);
});

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0.f;
    Tweens::DoFloat([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f);
    Run(30);
    EXPECT_NEAR(value, 0.75f, 1e-4);
}

}  // namespace
}  // namespace marbo::test
