#pragma once
#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "game/online/highscore_client.h"

namespace marbo::game {

class DisplayHighscores1;

/// Board 1's client (the endless run's best, "highscore1").
class Highscore1 : public HighscoreClient {
    MARBO_COMPONENT(Highscore1)
  public:
    /// The button that opens the player-name page; pressed for the player when no name is stored.
    marbo::Handle<marbo::GameObject> setUserNameButton;
    marbo::Handle<DisplayHighscores1> highscoreDisplay;

    static void Describe(marbo::TypeBuilder<Highscore1>& t);

  protected:
    int BoardIndex() const override { return 0; }
    const char* HundredthPath() const override { return "/xml//99/100"; }
    void Deliver() override;
    void FindDisplay() override;
    void BeforeUpload() override;
};

}  // namespace marbo::game
