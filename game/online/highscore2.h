/*
 * Declares the board 2 client, which supplies the index, request path and receivers that the
 * shared client asks for.
 */
#pragma once
#include "engine/core/type_builder.h"
#include "game/online/highscore_client.h"

namespace marbo::game {

// Declared only, because display_highscores2.h includes this header and including it back would be
// circular.
class DisplayHighscores2;

/// Board 2's client (the arithmetic run's best, "highscore2").
class Highscore2 : public HighscoreClient {
    MARBO_COMPONENT(Highscore2)
  public:
    marbo::Handle<DisplayHighscores2> highscoreDisplay;

    static void Describe(marbo::TypeBuilder<Highscore2>& t);

  protected:
    int BoardIndex() const override { return 1; }
    const char* HundredthPath() const override { return "/xml/99/100"; }
    void Deliver() override;
    void FindDisplay() override;
};

}  // namespace marbo::game
