#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"
#include "engine/time/coroutine.h"

namespace marbo::game {

/// A widget that moves by itself when the scene starts: sideways by 80 units over 2 seconds, or (vertical)
/// after a second's pause slowly upwards by 126 units over 15 seconds, as credits do.
class AutoScroll : public marbo::Component {
    MARBO_COMPONENT(AutoScroll)
  public:
    bool vertical = false;

    void Start() override;

    static void Describe(marbo::TypeBuilder<AutoScroll>& t) { t.Field("vertical", &AutoScroll::vertical); }

  private:
    marbo::Coroutine ScrollUp();
};

}  // namespace marbo::game
