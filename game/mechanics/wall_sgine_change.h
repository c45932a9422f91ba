#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/time/coroutine.h"

namespace marbo::game {

/// Flickering wall glow strips: the objects tagged "wallShine" (found at scene start) get, every second of
/// game time, one run of amber (7 chances in 9) or deep blue.
class wallSgineChange : public marbo::Component {
    MARBO_COMPONENT(wallSgineChange)
  public:
    std::vector<marbo::Handle<marbo::GameObject>> shines;

    void changeLight();

    void Start() override;

    static void Describe(marbo::TypeBuilder<wallSgineChange>&) {}

  private:
    marbo::Coroutine EverySecond();
};

}  // namespace marbo::game
