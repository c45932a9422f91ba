#pragma once
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_service.h"
#include "engine/tween/tweens.h"
#include "tests/support/fresh_state_test.h"

namespace marbo::test {

/// An engine with the tween service, stepped at 60 frames per second.
class TweenTest : public marbo::test::FreshStateTest {
  protected:
    TweenTest() {
        Log::SetQuiet(true);
        InstallTweens(engine);
    }
    void Run(int frames) { Frames(frames); }
    Engine engine;
};

}  // namespace marbo::test
