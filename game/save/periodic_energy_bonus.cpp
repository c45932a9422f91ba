/*
 * Counts down in game time and pays bonus energy through the wallet, keeping a local-clock stamp
 * in the store so that an absence can be measured at the next start. Start subscribes to the
 * wallet and then runs the catch-up; Update handles the periods after that. Both pay through
 * AddBonusEnergy, and the wallet's change event leads back into RestartTimer, so one payment can
 * reach the switch-off by two routes.
 */
#include "game/save/periodic_energy_bonus.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/time/time.h"
#include "game/save/resource_manager.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(PeriodicEnergyBonus)

PeriodicEnergyBonus* PeriodicEnergyBonus::Instance = nullptr;

namespace {

int StoredEnergy() {
    return SaveKeys::kEnergy.Get();
}

}  // namespace

void PeriodicEnergyBonus::Awake() {
    if (Instance && Instance != this) {
        GameObject::Destroy(&gameObject());
        return;
    }
    Instance = this;
    GameObject::DontDestroyOnLoad(&gameObject());
}

void PeriodicEnergyBonus::OnDestroy() {
    // A duplicate destroyed in Awake also comes through here, and must not clear the pointer to
    // the live timer.
    if (Instance == this) Instance = nullptr;
}

void PeriodicEnergyBonus::Start() {
    if (ResourceManager::Instance)
        ResourceManager::Instance->onEnergyChange.AddListener(this, &PeriodicEnergyBonus::RestartTimer);
    // Switched on before the catch-up, because a payment that reaches the ceiling switches the
    // timer off and a later switch-on would undo that.
    SetTimerEnable(true);
    if (StoredEnergy() <= kEnergyCeiling - 1)
        CatchUp();
    else
        SetTimerEnable(false);
}

void PeriodicEnergyBonus::Update() {
    if (!timerEnable) return;
    leftTime -= Time::deltaTime();
    if (leftTime < 0.f) AddBonusEnergy(1);
}

void PeriodicEnergyBonus::SetTimerEnable(bool value) {
    // Stored before the event, since listeners such as EnergyMonitor read the flag back.
    timerEnable = value;
    onTimerEnableChange.Invoke();
}

int64_t PeriodicEnergyBonus::LastTimeGetBonusEnergy() const {
    const std::string text = SaveKeys::kLastTimeGetEnergy.Get();
    if (text.empty()) return StampNow();
    int64_t ticks = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, ticks);
    // The whole text must be one number: "12x" stops short of the end and is refused, as is a
    // value too large for 64 bits.
    if (ec != std::errc() || ptr != end) {
        // A time stamp that is not a tick count cannot be measured against; start counting from now.
        Log::Warning("LastTimeGetEnergy is not a tick count: \"" + text + "\"; using the current time");
        return StampNow();
    }
    if (ticks < 0 || ticks > kMaxTicks) {
        // No clock gives such a stamp, and measuring against it would overflow.
        Log::Warning("LastTimeGetEnergy is out of range: \"" + text + "\"; using the current time");
        return StampNow();
    }
    return ticks;
}

void PeriodicEnergyBonus::SetLastTimeGetBonusEnergy(int64_t ticks) const {
    SaveKeys::kLastTimeGetEnergy.Set(std::to_string(ticks));
}

int64_t PeriodicEnergyBonus::StampNow() const {
    const int64_t now = Application::LocalNowTicks();
    SetLastTimeGetBonusEnergy(now);
    return now;
}

void PeriodicEnergyBonus::CatchUp() {
    const int64_t last = LastTimeGetBonusEnergy();
    lastTimeGetBonusEnergyTemp = last;
    const int64_t now = Application::LocalNowTicks();
    // Whole seconds only. With a 900 s period, 500 s away leaves 400 s to wait and nothing due,
    // while 2000 s gives 2 bonuses. A clock set back makes this negative, so the wait grows beyond
    // one period and nothing is paid.
    const float elapsed = static_cast<float>((now - last) / kTicksPerSecond);
    leftTime = timeWaitToGetEnergy - elapsed;
    const int64_t due = static_cast<int64_t>(elapsed / timeWaitToGetEnergy);
    // Returns with the old stamp kept, so the time already waited still counts at the next start.
    if (due < 1) return;

    SetLastTimeGetBonusEnergy(now);
    const int64_t energy = StoredEnergy();
    // Energy 10 with 2 due pays 2; energy 14 with 2 due pays only 1. Start calls this only at 14
    // or less, so the amount is at least 1.
    const int64_t paid = energy + due <= kEnergyCeiling ? due : kEnergyCeiling - energy;
    // A stored energy far below zero could ask for more than an int holds.
    AddBonusEnergy(static_cast<int>(std::min<int64_t>(paid, std::numeric_limits<int>::max())));
}

void PeriodicEnergyBonus::AddBonusEnergy(int count) {
    // The wallet ignores the count and stores its unlimited value, so the ceiling test below then
    // holds. Without a wallet the stored energy stays as it was.
    if (ResourceManager::Instance) ResourceManager::Instance->AddEnergy(count);
    Log::Info("Added +" + std::to_string(count) + " Energy");
    lastTimeGetBonusEnergyTemp = StampNow();
    leftTime = timeWaitToGetEnergy;
    if (StoredEnergy() >= kEnergyCeiling) SetTimerEnable(false);
}

void PeriodicEnergyBonus::RestartTimer() {
    Log::Info("RestartTimer() Called");
    const int energy = StoredEnergy();
    // A countdown already running is left alone, so an energy change below the ceiling does not
    // lengthen the wait.
    if (energy <= kEnergyCeiling - 1 && !timerEnable) {
        SetTimerEnable(true);
        lastTimeGetBonusEnergyTemp = StampNow();
        leftTime = timeWaitToGetEnergy;
    } else if (energy >= kEnergyCeiling) {
        SetTimerEnable(false);
    }
}

}  // namespace marbo::game
