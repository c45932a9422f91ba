#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/text.h"

namespace marbo::game {

/// Shows the real time since the game started, to the nearest second, as "hh:mm:ss" in the text of the
/// scene object named "TimerText".
class TimerInfinitLvl : public marbo::Component {
    MARBO_COMPONENT(TimerInfinitLvl)
  public:
    /// The clock text for a number of seconds: "hh:mm:ss", hours growing past 99 as needed.
    static std::string Format(long long seconds);

    void Start() override;
    void Update() override;

    static void Describe(marbo::TypeBuilder<TimerInfinitLvl>&) {}

  private:
    marbo::Handle<marbo::Text> m_text;
};

}  // namespace marbo::game
