#pragma once
// A headless main menu for the energy timer and the resource displays: the wallet, the long-lived timer and
// the counters in scene "Menu" (scene "Other" holds a second wallet and timer), with the device clock under
// the test's control.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/save/diamond_monitor.h"
#include "game/save/energy_monitor.h"
#include "game/save/periodic_energy_bonus.h"
#include "game/save/resource_manager.h"
#include "tests/support/game_test.h"

namespace marbo::game::test {

inline constexpr float kEnergyFrame = 1.f / 60;
inline constexpr int64_t kTicksPerSecond = 10'000'000;
/// 2026-12-22 12:00 local, in ticks since 0001-01-01.
inline constexpr int64_t kNoon = 639'335'376'000'000'000LL;

class EnergyTest : public marbo::game::test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Application::SetClock([this] { return now; });
        MakeEngine();
    }
    void TearDown() override {
        engine.reset();
        Application::SetClock(nullptr);
        GameTest::TearDown();
    }

    /// A new engine with a fresh world: the long-lived timer and wallet of an earlier one are gone.
    void MakeEngine() {
        engine.reset();
        engine = std::make_unique<Engine>();
        engine->RegisterScene("Menu", [this](Scene&, std::string&) { return BuildMenu(); });
        engine->RegisterScene("Other", [](Scene&, std::string&) {
            GameObject::Create("Wallet")->AddComponent<ResourceManager>();
            GameObject::Create("EnergyTimer")->AddComponent<PeriodicEnergyBonus>()->timeWaitToGetEnergy = 5.f;
            return true;
        });
    }

    bool BuildMenu() {
        GameObject::Create("Wallet")->AddComponent<ResourceManager>();
        GameObject::Create("EnergyTimer")->AddComponent<PeriodicEnergyBonus>();
        GameObject* counters = GameObject::Create("Counters");
        energyMonitor = counters->AddComponent<EnergyMonitor>();
        energyMonitor->InfiniteImage = GameObject::Create("Infinite")->AddComponent<Image>();
        energyMonitor->energyText = GameObject::Create("EnergyText")->AddComponent<Text>();
        energyMonitor->timerText = GameObject::Create("TimerText")->AddComponent<Text>();
        diamondMonitor = counters->AddComponent<DiamondMonitor>();
        diamondMonitor->diamondText = GameObject::Create("DiamondText")->AddComponent<Text>();
        return true;
    }

    /// Loads the menu and runs its first frame (scene start).
    void OpenMenu() {
        ASSERT_TRUE(engine->LoadSceneNow("Menu"));
        engine->Frame(kEnergyFrame);
        timer = PeriodicEnergyBonus::Instance;
        ASSERT_NE(timer, nullptr);
        ASSERT_NE(ResourceManager::Instance, nullptr);
    }

    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) engine->Frame(kEnergyFrame);
    }

    static void StoreLastTime(int64_t ticks) {
        PlayerPrefs::SetString("LastTimeGetEnergy", std::to_string(ticks));
    }
    static std::string StoredLastTime() { return PlayerPrefs::GetString("LastTimeGetEnergy", "absent"); }
    static int CountLog(const std::string& text) {
        int n = 0;
        for (const LogLine& line : Log::Captured()) n += line.text == text;
        return n;
    }

    Text& TimerText() const { return *energyMonitor->timerText.Get(); }

    int64_t now = kNoon;
    std::unique_ptr<Engine> engine;
    PeriodicEnergyBonus* timer = nullptr;
    EnergyMonitor* energyMonitor = nullptr;
    DiamondMonitor* diamondMonitor = nullptr;
};

}  // namespace marbo::game::test
