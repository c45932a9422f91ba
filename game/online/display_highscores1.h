#pragma once
#include "engine/core/type_builder.h"
#include "game/online/highscore1.h"
#include "game/online/highscore_display.h"

namespace marbo::game {

/// Board 1's ranking page, on the same object as its client.
class DisplayHighscores1 : public HighscoreDisplay {
    MARBO_COMPONENT(DisplayHighscores1)
  public:
    /// The board's client; found on the same object at scene start.
    marbo::Handle<Highscore1> highscoresManager;
    /// Shows "loading..." from the scene start on.
    marbo::Handle<marbo::Text> loadingText;

    void Start() override;

    static void Describe(marbo::TypeBuilder<DisplayHighscores1>& t);

  protected:
    HighscoreClient* Client() const override { return highscoresManager.Get(); }
    int StoredBest() const override;
    const std::string& NameOf(const Highscore& h) const override { return h.username; }
    int ScoreOf(const Highscore& h) const override { return h.score; }
};

}  // namespace marbo::game
