/*
 * Runs a single 1/60 s frame on a bare engine and checks that it was counted.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

TEST(Smoke, EngineRuns) {
    marbo::Engine e;
    e.Frame(1.f / 60);
    EXPECT_EQ(marbo::Time::frameCount(), 1);
}
