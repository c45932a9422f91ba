/*
 * Ties the shared ranking display to board 2's client and stored best. Start sets the client
 * handle before refreshing, because RefreshNow goes through it.
 */
#include "game/online/display_highscores2.h"

#include "engine/core/game_object.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(DisplayHighscores2)

void DisplayHighscores2::Describe(marbo::TypeBuilder<DisplayHighscores2>& t) {
    DescribeDisplay(t);
}

void DisplayHighscores2::Start() {
    highscoresManager = gameObject().GetComponent<Highscore2>();
    RefreshNow();
}

int DisplayHighscores2::StoredBest() const {
    return SaveKeys::kHighscore2.Get();
}

}  // namespace marbo::game
