#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace marbo::game {

/// The menu's energy counter: always the infinity picture in place of a number, plus the bonus timer's
/// countdown while the timer runs.
class EnergyMonitor : public marbo::Component {
    MARBO_COMPONENT(EnergyMonitor)
  public:
    /// The infinity picture, shown in place of the number.
    marbo::Handle<marbo::Image> InfiniteImage;
    /// The number of energy; kept hidden.
    marbo::Handle<marbo::Text> energyText;
    /// The countdown to the next bonus energy.
    marbo::Handle<marbo::Text> timerText;
    /// Whether the countdown text is being refreshed (every physics step).
    bool timerEnabel = true;

    /// Follows the timer's state: refreshes the countdown and shows its text exactly while the timer runs.
    void InitializeTimerText();
    /// Hides the number and shows the infinity picture.
    void UpdateEnergyText();
    /// Writes the timer's time left as "Mm Ss" from one minute up, otherwise as "Ss".
    void UpdateTimerText();

    /// The countdown text for `leftTime` seconds: whole seconds truncated toward zero, e.g. "15m 0s", "59s".
    static std::string FormatLeftTime(float leftTime);

    void Start() override;
    void FixedUpdate() override;

    static void Describe(marbo::TypeBuilder<EnergyMonitor>& t) {
        t.Field("InfiniteImage", &EnergyMonitor::InfiniteImage)
            .Field("energyText", &EnergyMonitor::energyText)
            .Field("timerText", &EnergyMonitor::timerText)
            .Field("timerEnabel", &EnergyMonitor::timerEnabel);
        t.Method("InitializeTimerText", &EnergyMonitor::InitializeTimerText)
            .Method("UpdateEnergyText", &EnergyMonitor::UpdateEnergyText)
            .Method("UpdateTimerText", &EnergyMonitor::UpdateTimerText);
    }
};

}  // namespace marbo::game
