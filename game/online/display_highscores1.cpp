/*
 * Supplies board 1's client and stored best to the shared ranking display, which does the drawing
 * once the client delivers a list.
 */
#include "game/online/display_highscores1.h"

#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(DisplayHighscores1)

void DisplayHighscores1::Describe(marbo::TypeBuilder<DisplayHighscores1>& t) {
    DescribeDisplay(t);
    t.Field("loadingText", &DisplayHighscores1::loadingText);
}

void DisplayHighscores1::Start() {
    if (Text* t = loadingText.Get()) t->text = Localization::GetText("RANKING_LOADING");
    // Must come before RefreshNow, which reaches the client through this handle and does nothing
    // without it.
    highscoresManager = gameObject().GetComponent<Highscore1>();
    RefreshNow();
}

int DisplayHighscores1::StoredBest() const {
    return SaveKeys::kHighscore1.Get();
}

}  // namespace marbo::game
