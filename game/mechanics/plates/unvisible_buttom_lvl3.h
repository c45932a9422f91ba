#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The level-3 hidden trigger: the cube entering it lowers "cubeAnim" ("on" false) and starts the animator
/// of "CubeAnimGoUP".
class unvisibleButtomLvl3 : public marbo::Component {
    MARBO_COMPONENT(unvisibleButtomLvl3)
  public:
    void OnTriggerEnter(marbo::GameObject& other) override;
};

}  // namespace marbo::game
