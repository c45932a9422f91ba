#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The trigger that closes a series of levels: each entry of the body named "Player" loads the main menu
/// "start" `waitSeconds` seconds of game time later. It changes nothing in the run and awards nothing.
class EndSeasonScript : public marbo::Component {
    MARBO_COMPONENT(EndSeasonScript)
  public:
    /// Seconds before the main menu is loaded.
    int waitSeconds = 0;

    void OnTriggerEnter(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<EndSeasonScript>& t) {
        t.Field("waitSeconds", &EndSeasonScript::waitSeconds);
    }

  private:
    marbo::Coroutine LoadMenu();
};

}  // namespace marbo::game
