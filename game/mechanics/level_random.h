#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The level's random choice: when the scene starts `rand` becomes 1 or 2 with equal chance. Components
/// that read it in their own scene-start step find it made: this type starts before the others.
class random : public marbo::Component {
    MARBO_COMPONENT(random)
  public:
    static constexpr int kStartsBefore = -100;

    int rand = 0;

    void Start() override;

    static void Describe(marbo::TypeBuilder<random>& t) {
        t.Field("rand", &random::rand).ExecutionOrder(kStartsBefore);
    }
};

}  // namespace marbo::game
