#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/time/coroutine.h"

namespace marbo::game {

/// Floor glow strips that flicker in pairs: the objects tagged "groundShine" (found at scene start) get,
/// every second of game time, one run that colours strip i lime and strip i + 1 red (7 chances in 9), or
/// a run of cyan strips.
class groundShineChangeStart : public marbo::Component {
    MARBO_COMPONENT(groundShineChangeStart)
  public:
    std::vector<marbo::Handle<marbo::GameObject>> shines;

    void changeLight();

    void Start() override;

    static void Describe(marbo::TypeBuilder<groundShineChangeStart>&) {}

  private:
    marbo::Coroutine EverySecond();
};

}  // namespace marbo::game
