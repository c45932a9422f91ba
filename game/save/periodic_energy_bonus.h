#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The energy timer: adds one energy every `timeWaitToGetEnergy` seconds of game time while the stored energy
/// is 14 or less, and at scene start pays what accrued while the app was closed (never lifting energy above
/// 15), measured against the tick count under "LastTimeGetEnergy". One timer lives for the whole run of the
/// app: the first one created survives scene loads, and a copy made by a later scene removes its own object
/// at once. Since every energy change pins the stored energy at its largest value, the timer switches itself
/// off at the first energy operation and stays off.
class PeriodicEnergyBonus : public marbo::Component {
    MARBO_COMPONENT(PeriodicEnergyBonus)
  public:
    /// The one live timer; nullptr before the first timer object is created.
    static PeriodicEnergyBonus* Instance;

    /// Energy at or above which the timer stops; the catch-up never pays beyond it.
    static constexpr int kEnergyCeiling = 15;
    /// Ticks (100 ns) per second of the local clock.
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    /// The last tick of year 9999, the latest time stamp the clock can give.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    /// Invoked whenever the timer is switched on or off through SetTimerEnable.
    marbo::Event onTimerEnableChange;
    /// The period of one bonus energy, in seconds.
    float timeWaitToGetEnergy = 900.f;
    /// Seconds left until the next bonus.
    float leftTime = 0.f;
    /// Whether the countdown is running. Write it through SetTimerEnable so listeners hear of it.
    bool timerEnable = false;
    /// In-memory copy of the last bonus time, in ticks.
    int64_t lastTimeGetBonusEnergyTemp = 0;

    bool TimerEnable() const { return timerEnable; }
    /// Stores `value` and invokes onTimerEnableChange (also when the value does not change).
    void SetTimerEnable(bool value);

    /// The local clock time of the last bonus or timer restart, in ticks, read from the store. An absent (or
    /// unreadable, or out-of-range) value is replaced by the current time, which is written and returned.
    int64_t LastTimeGetBonusEnergy() const;
    /// Stores `ticks` as the decimal text under "LastTimeGetEnergy".
    void SetLastTimeGetBonusEnergy(int64_t ticks) const;

    /// Listener of the wallet's energy changes: starts the countdown afresh when energy is 14 or less and the
    /// timer is off; switches the timer off when energy is 15 or more. Logs "RestartTimer() Called".
    void RestartTimer();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(marbo::TypeBuilder<PeriodicEnergyBonus>& t) {
        t.Field("onTimerEnableChange", &PeriodicEnergyBonus::onTimerEnableChange)
            .Field("timeWaitToGetEnergy", &PeriodicEnergyBonus::timeWaitToGetEnergy)
            .Field("leftTime", &PeriodicEnergyBonus::leftTime)
            .Field("timerEnable", &PeriodicEnergyBonus::timerEnable);
        t.Method("RestartTimer", &PeriodicEnergyBonus::RestartTimer);
    }

  private:
    /// Pays the bonus that accrued since the stored time stamp.
    void CatchUp();
    /// Adds `count` bonus energy through the wallet, stamps the time and starts a new period.
    void AddBonusEnergy(int count);
    /// Stores the current time as the last bonus time, in the store and in memory; returns it.
    int64_t StampNow() const;
};

}  // namespace marbo::game
