#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Shows the first level's help panel `help` (inactive in the scene) 2.5 s of game time after the start.
/// The guide belongs to the tutorial stage: once that is over (the main menu has been reached), the level
/// is entered from the map as an ordinary board that can be won, so the object carrying this component
/// (the guide's canvas) switches itself off instead.
class EnableHelpLvl1 : public marbo::Component {
    MARBO_COMPONENT(EnableHelpLvl1)
  public:
    static constexpr float kDelay = 2.5f;

    marbo::Handle<marbo::GameObject> help;

    void Start() override;

    static void Describe(marbo::TypeBuilder<EnableHelpLvl1>& t) { t.Field("help", &EnableHelpLvl1::help); }

  private:
    marbo::Coroutine ShowHelp();
};

}  // namespace marbo::game
