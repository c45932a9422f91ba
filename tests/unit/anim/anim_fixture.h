#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_service.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/support/fresh_state_test.h"

namespace marbo::test {

/// An engine with the animator stage, stepped at 60 frames per second, and controllers read from JSON text.
class AnimTest : public marbo::test::FreshStateTest {
  protected:
    AnimTest() {
        Log::SetQuiet(true);
        RegisterAnimTypes();
        InstallAnimators(engine);
    }
    void Run(int frames) { Frames(frames); }
    /// Reads a controller (clips written in place); fails the test when it does not load.
    const AnimatorController* Controller(const std::string& json) {
        AnimAssetLoad<AnimatorController> load = LoadAnimatorController(nlohmann::json::parse(json));
        EXPECT_TRUE(load.ok()) << load.error;
        if (!load.ok()) return nullptr;
        m_controllers.push_back(std::move(load.asset));
        return m_controllers.back().get();
    }
    /// An object named `name` carrying an Animator playing `controller`.
    Animator* Animated(const AnimatorController* controller, const std::string& name = "Animated") {
        GameObject* o = GameObject::Create(name);
        auto* a = o->AddComponent<Animator>();
        a->controller = controller;
        return a;
    }

    std::vector<std::unique_ptr<AnimatorController>> m_controllers;
    Engine engine;  // declared last: objects go before the controllers they play
};

}  // namespace marbo::test
