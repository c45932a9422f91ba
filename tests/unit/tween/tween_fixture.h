#pragma once
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_service.h"
#include "engine/tween/tweens.h"

namespace marbo::test {

constexpr float kFrame = 1.f / 60;

/// An engine with the tween service, stepped at 60 frames per second.
class TweenTest : public ::testing::Test {
  protected:
    TweenTest() {
        Log::SetQuiet(true);
        InstallTweens(engine);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    Engine engine;
};

}  // namespace marbo::test
