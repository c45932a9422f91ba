// The base of game fixtures: the engine's globals and the game's own statics reset, a fresh in-memory store
// and the log captured quietly; the game's types registered once per process.
#pragma once
#include "tests/support/fresh_state_test.h"

namespace marbo::game::test {

using marbo::test::kFrame;

/// Makes the engine's and the game's types known to scene and data files (once per process).
void RegisterAllTypes();
/// Restores the game's process-wide statics (mute, last volume, the rank flag) to their start values.
void ResetGameStatics();

class GameTest : public marbo::test::FreshStateTest {
  protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        RegisterAllTypes();
        ResetGameStatics();
    }
};

}  // namespace marbo::game::test
