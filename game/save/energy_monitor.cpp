/*
 * Drives two separate displays, the energy picture and the bonus countdown, from events of the
 * wallet and the timer. Start draws both once and then subscribes. Timer switches set a flag, and
 * that flag decides whether each physics step rewrites the countdown text.
 */
#include "game/save/energy_monitor.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/text/shown_number.h"
#include "game/save/periodic_energy_bonus.h"
#include "game/save/resource_manager.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(EnergyMonitor)

void EnergyMonitor::Start() {
    InitializeTimerText();
    UpdateEnergyText();
    if (ResourceManager::Instance)
        ResourceManager::Instance->onEnergyChange.AddListener(this, &EnergyMonitor::UpdateEnergyText);
    if (PeriodicEnergyBonus::Instance)
        PeriodicEnergyBonus::Instance->onTimerEnableChange.AddListener(this,
                                                                       &EnergyMonitor::InitializeTimerText);
}

void EnergyMonitor::FixedUpdate() {
    if (timerEnabel) UpdateTimerText();
}

void EnergyMonitor::InitializeTimerText() {
    // Replaces the flag's initial true at Start; a missing timer counts as switched off, which
    // also hides the text.
    timerEnabel = PeriodicEnergyBonus::Instance && PeriodicEnergyBonus::Instance->timerEnable;
    if (Text* timer = timerText.Get()) timer->gameObject().SetActive(timerEnabel);
}

void EnergyMonitor::UpdateEnergyText() {
    if (Text* energy = energyText.Get()) energy->gameObject().SetActive(false);
    if (Image* infinite = InfiniteImage.Get()) infinite->gameObject().SetActive(true);
}

void EnergyMonitor::UpdateTimerText() {
    Text* timer = timerText.Get();
    if (!timer || !PeriodicEnergyBonus::Instance) return;
    timer->text = ShownDigits(FormatLeftTime(PeriodicEnergyBonus::Instance->leftTime));
}

std::string EnergyMonitor::FormatLeftTime(float leftTime) {
    // A clock set far back leaves more time than an int holds; saturate rather than overflow.
    int seconds = 0;
    // As a float this literal rounds up to 2147483648, so the test catches every value too large
    // for an int. NaN fails all three tests and leaves 0 seconds.
    if (leftTime >= 2147483647.f)
        seconds = std::numeric_limits<int>::max();
    else if (leftTime <= -2147483648.f)
        seconds = std::numeric_limits<int>::min();
    else if (leftTime == leftTime)
        seconds = static_cast<int>(leftTime);
    // For example 125.9 truncates to 125, giving 2 minutes and 125 - 120 = 5, shown as "2m 5s".
    if (seconds >= 60) {
        const int minutes = seconds / 60;
        return std::to_string(minutes) + "m " + std::to_string(seconds - 60 * minutes) + "s";
    }
    return std::to_string(seconds) + "s";
}

}  // namespace marbo::game
