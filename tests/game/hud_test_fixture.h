#pragma once
// A headless level run for the in-level controls: a three-level catalogue, level scenes "lvl1".."lvl3" and
// the endless scenes "infi" and "infi 2" built from one builder, the main menu "Start", scripted input and
// the UI. Each level scene holds the wallet, the run object (LevelStates, LevelManager) and whatever the
// test's `buildHud` adds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_group.h"
#include "game/level/level_manager.h"
#include "game/level/level_states.h"
#include "game/save/resource_manager.h"
#include "tests/support/game_test.h"

namespace marbo::game::test {

class HudTest : public marbo::game::test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            auto hint = std::make_unique<Hint>();
            hint->name = "hint" + std::to_string(i + 1);
            hint->key = "lvl" + std::to_string(i + 1) + "Hint";
            hint->price = 10;
            auto level = std::make_unique<StarLevel>();
            level->name = "Level " + std::to_string(i + 1);
            level->levelKey = "lvl" + std::to_string(i + 1);
            level->levelSceneName = "lvl" + std::to_string(i + 1);
            level->maximumPlayerMoveToGetChallege = 12 + i;
            level->hint = hint.get();
            group.levels.push_back(level.get());
            levels.push_back(std::move(level));
            hints.push_back(std::move(hint));
        }
        engine = std::make_unique<Engine>();
        auto source = std::make_unique<ScriptedInputSource>();
        input = source.get();
        InstallInput(*engine, std::move(source)).SetScreenSize({1920, 1080});
        InstallUi(*engine);
        for (const char* name : {"lvl1", "lvl2", "lvl3", "infi", "infi 2"})
            engine->RegisterScene(name, [this](Scene&, std::string&) { return BuildLevel(); });
        engine->RegisterScene("Start",
                              [](Scene&, std::string&) { return GameObject::Create("Menu") != nullptr; });
        engine->SetBuildOrder({"Start", "lvl1", "lvl2", "lvl3", "infi", "infi 2"});
    }
    void TearDown() override {
        engine.reset();
        GameTest::TearDown();
    }

    bool BuildLevel() {
        ++levelBuilds;
        GameObject::Create("Wallet")->AddComponent<ResourceManager>();
        if (buildBeforeRun) buildBeforeRun();
        GameObject* run = GameObject::Create("LevelRun");
        run->AddComponent<LevelStates>();
        run->AddComponent<LevelManager>()->levelGroup = &group;
        if (buildHud) buildHud();
        return true;
    }

    /// Loads a scene at once and runs its first frame.
    void Load(const std::string& scene) {
        ASSERT_TRUE(engine->LoadSceneNow(scene));
        engine->Frame(kFrame);
    }
    /// Delivers an input event at the next frame's input step.
    void Send(InputEvent e) { input->Add(0, std::move(e)); }
    void Key(KeyCode key, bool down) {
        InputEvent e;
        e.kind = down ? InputEventKind::KeyDown : InputEventKind::KeyUp;
        e.key = key;
        Send(e);
    }
    void AppState(InputEventKind kind, bool flag) {
        InputEvent e;
        e.kind = kind;
        e.flag = flag;
        Send(e);
    }

    /// An inactive panel with a switched-off animator, as the scene authors them.
    static GameObject* Panel(const char* name) {
        GameObject* panel = GameObject::Create(name);
        panel->AddComponent<Animator>()->SetEnabled(false);
        panel->SetActive(false);
        return panel;
    }
    static Text* MakeText(const char* name) { return GameObject::Create(name)->AddComponent<Text>(); }
    static std::string TextOf(const char* name) {
        GameObject* o = GameObject::Find(name);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<missing>";
    }

    std::vector<std::unique_ptr<StarLevel>> levels;
    std::vector<std::unique_ptr<Hint>> hints;
    LevelGroup group;
    std::unique_ptr<Engine> engine;
    ScriptedInputSource* input = nullptr;
    std::function<void()> buildBeforeRun;
    std::function<void()> buildHud;
    int levelBuilds = 0;
};

}  // namespace marbo::game::test
