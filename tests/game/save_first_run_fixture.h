/*
 * Gives first-run tests a menu scene that they load and step by hand. SetUp fills the level and
 * skin groups once and registers a builder; each load of "Start" runs that builder, which creates
 * new scene objects and points them at the same groups. Results are read back through PlayerPrefs,
 * so a test seeds its saved keys before it calls StartMenu.
 */
#pragma once
// A headless main menu "Start" with the long-lived wallet and energy timer, the first-run step with its save
// upgrade, a hidden menu tutorial, a three-level catalogue (store prefixes "L1".."L3", scenes "lvl1".."lvl3")
// and three skins (templates "PlayerDefault", "RedCube", "GoldCube" owned under "cube0".."cube2").
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/store/player_prefs.h"
#include "game/level/level_group.h"
#include "game/skins/cube_group.h"
#include "game/startup/first_run.h"
#include "game/save/periodic_energy_bonus.h"
#include "game/save/resource_manager.h"
#include "game/startup/update_initializer.h"
#include "tests/support/game_test.h"

namespace marbo::game::test {

inline constexpr float kMenuFrame = 1.f / 60;
/// 2026-12-22 12:00 local, in ticks since 0001-01-01.
inline constexpr int64_t kMenuNow = 639'335'376'000'000'000LL;

class FirstRunTest : public marbo::game::test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Application::SetClock([] { return kMenuNow; });
        for (int i = 0; i < 3; ++i) {
            auto level = std::make_unique<StarLevel>();
            level->name = "Level " + std::to_string(i + 1);
            level->levelKey = "L" + std::to_string(i + 1);
            level->levelSceneName = "lvl" + std::to_string(i + 1);
            // The group gets a raw pointer, while `levels` owns the object. The level sits on the
            // heap, so growth of the vector does not move it.
            group.levels.push_back(level.get());
            levels.push_back(std::move(level));
        }
        const std::array<const char*, 3> templates = {"PlayerDefault", "RedCube", "GoldCube"};
        for (int i = 0; i < 3; ++i) {
            auto model = std::make_unique<Prefab>();
            model->CreateObject(templates[i]);
            auto cube = std::make_unique<Cube>();
            cube->name = std::string(templates[i]) + " skin";
            cube->itemKey = "cube" + std::to_string(i);
            cube->price = 10 * i;
            // Taken before `model` is moved into `models` below; moving the unique_ptr leaves the
            // prefab at the same address.
            cube->cubeTemplate = model.get();
            cubes.cubes.push_back(cube.get());
            skins.push_back(std::move(cube));
            models.push_back(std::move(model));
        }
        engine = std::make_unique<Engine>();
        engine->RegisterScene("Start", [this](Scene&, std::string&) { return BuildMenu(); });
    }
    void TearDown() override {
        // The engine goes first, while the fixed clock is still set and the groups its scene
        // objects point to still exist.
        engine.reset();
        Application::SetClock(nullptr);
        GameTest::TearDown();
    }

    bool BuildMenu() {
        GameObject::Create("Wallet")->AddComponent<ResourceManager>();
        GameObject::Create("EnergyTimer")->AddComponent<PeriodicEnergyBonus>();
        tutorial = GameObject::Create("MenuTutorial");
        // Hidden at the start, so an active tutorial after the frames proves that the first run
        // switched it on.
        tutorial->SetActive(false);
        GameObject* step = GameObject::Create("FirstRun");
        auto* upgrade = step->AddComponent<UpdateInitializer>();
        upgrade->levelGroupSeasonOne = &group;
        upgrade->cubeGroup = &cubes;
        auto* firstRun = step->AddComponent<FirstRun>();
        firstRun->levelGroupSeasonOne = &group;
        firstRun->menuTutorial = tutorial;
        firstRun->updateInitializer = upgrade;
        return true;
    }

    /// Opens the main menu and runs it past its first physics step.
    void StartMenu() {
        ASSERT_TRUE(engine->LoadSceneNow("Start"));
        // Six frames add up to 0.1 s. One frame of about 0.0167 s is shorter than a physics step
        // and would leave the first-run step waiting.
        for (int i = 0; i < 6; ++i) engine->Frame(kMenuFrame);
    }

    // The default of -99 tells a missing key apart from a stored 0 or -1.
    static int Int(const char* key) { return PlayerPrefs::GetInt(key, -99); }

    std::vector<std::unique_ptr<StarLevel>> levels;
    LevelGroup group;
    std::vector<std::unique_ptr<Prefab>> models;
    std::vector<std::unique_ptr<Cube>> skins;
    CubeGroup cubes;
    std::unique_ptr<Engine> engine;
    // Set again by each BuildMenu, so it refers to the tutorial of the latest load.
    Handle<GameObject> tutorial;
};

}  // namespace marbo::game::test
