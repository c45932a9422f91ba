// The shipped endless scenes "infi" and "infi 2" on a fresh save, headless, with scripted input and helpers
// to reach the cube, the shared state and the path tiles.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "game/level/level_states.h"
#include "game/modes/infi_game_varibels.h"
#include "game/modes/infi_player.h"
#include "tests/support/shipped_game_test.h"

namespace marbo::game::test {

class EndlessSceneTest : public ShippedGameTest {
  protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        auto source = std::make_unique<ScriptedInputSource>();
        input = source.get();
        InputSystem::Current()->SetSource(std::move(source));
    }

    /// Loads the scene with a fixed seed and runs its first frame.
    void Load(const std::string& scene, unsigned seed = 1) {
        Random::InitState(seed);
        ASSERT_TRUE(engine.LoadSceneNow(scene));
        Frames(1);
    }

    GameObject& Cube() { return *GameObject::Find("Player"); }
    infiPlayer& Player() { return *Cube().GetComponent<infiPlayer>(); }
    InfiGameVaribels& Vars() { return *InfiGameVaribels::Instance; }
    LevelStates::State State() { return LevelStates::Instance->state; }

    /// Every live component of type T, in the order their objects were made.
    template <class T>
    static std::vector<T*> All() {
        return GameObject::FindObjectsOfType<T>();
    }
    /// The components of type T made since `before` was taken.
    template <class T>
    static std::vector<T*> NewSince(const std::vector<T*>& before) {
        std::vector<T*> out;
        for (T* c : All<T>())
            if (std::find(before.begin(), before.end(), c) == before.end()) out.push_back(c);
        return out;
    }

    /// The primary pointer goes down at the screen's middle in the next frame and up in the one after.
    void Click() {
        const Vec2 middle(Screen::width() * 0.5f, Screen::height() * 0.5f);
        input->Add(0, InputEvent::Pointer(InputEventKind::PointerDown, middle));
        Frames(1);
        input->Add(0, InputEvent::Pointer(InputEventKind::PointerUp, middle));
        Frames(1);
    }
    void PressKey(KeyCode key) {
        input->Add(0, InputEvent::Key(InputEventKind::KeyDown, key));
        Frames(1);
        input->Add(0, InputEvent::Key(InputEventKind::KeyUp, key));
        Frames(1);
    }
    /// Takes the cube off the path, far from every tile, and runs a few frames (leaving a tile scores one).
    void LeaveThePath() {
        Cube().transform().SetPosition(Vec3(50, -3.9f, 50));
        Frames(3);
    }
    /// Drops the cube below the loss height and runs a frame.
    void DropCube() {
        const Vec3 p = Cube().transform().position();
        Cube().transform().SetPosition(Vec3(p.x, -5, p.z));
        Frames(1);
    }
    static size_t LiveObjects() {
        size_t n = 0;
        World::Current()->ForEachObject([&](GameObject&) { ++n; });
        return n;
    }

    ScriptedInputSource* input = nullptr;
};

}  // namespace marbo::game::test
