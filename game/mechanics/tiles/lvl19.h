#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A tile whose mesh stays hidden until something touches it; then it shows for the rest of the run.
class lvl19 : public marbo::Component {
    MARBO_COMPONENT(lvl19)
  public:
    void OnCollisionEnter(const marbo::Collision& collision) override;
};

}  // namespace marbo::game
