#pragma once
#include "engine/core/type_builder.h"
#include "game/online/highscore2.h"
#include "game/online/highscore_display.h"

namespace marbo::game {

/// Board 2's ranking page, on the same object as its client.
class DisplayHighscores2 : public HighscoreDisplay {
    MARBO_COMPONENT(DisplayHighscores2)
  public:
    /// The board's client; found on the same object at scene start.
    marbo::Handle<Highscore2> highscoresManager;

    void Start() override;

    static void Describe(marbo::TypeBuilder<DisplayHighscores2>& t);

  protected:
    HighscoreClient* Client() const override { return highscoresManager.Get(); }
    int StoredBest() const override;
    const std::string& NameOf(const Highscore& h) const override { return h.username2; }
    int ScoreOf(const Highscore& h) const override { return h.score2; }
};

}  // namespace marbo::game
