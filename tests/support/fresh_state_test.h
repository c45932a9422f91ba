// The base of test fixtures: every global reset, a fresh in-memory store, and the log captured quietly.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/frames.h"
#include "tests/support/process_state.h"

namespace marbo::test {

class FreshStateTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = marbo::test::kFrame;

    void SetUp() override {
        ResetProcessState(contentReset);
        Log::SetQuiet(true);
        Log::BeginCapture();
    }
    void TearDown() override { Log::EndCapture(); }

    /// Steps the current engine (the one the test made last): `n` frames, the frames of `s` seconds, or
    /// enough frames for a wait of `s` seconds to have surely ended.
    void Frames(int n) { marbo::test::Frames(Engine::Current(), n); }
    void Seconds(float s) { marbo::test::Seconds(Engine::Current(), s); }
    void PastSeconds(float s) { marbo::test::PastSeconds(Engine::Current(), s); }

    /// Set in a derived constructor to keep the loaded shipped content between tests.
    ContentReset contentReset = ContentReset::Clear;
};

}  // namespace marbo::test
