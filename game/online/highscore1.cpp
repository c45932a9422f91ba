/*
 * Connects the shared client to board 1's receivers: a good download goes to the name page and to
 * the display, each skipped if its handle is empty.
 */
#include "game/online/highscore1.h"

#include "engine/store/player_prefs.h"
#include "engine/ui/button.h"
#include "game/online/display_highscores1.h"
#include "game/online/save_player_name.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(Highscore1)

void Highscore1::Describe(marbo::TypeBuilder<Highscore1>& t) {
    t.Field("setUserNameButton", &Highscore1::setUserNameButton);
    DescribeClient(t);
}

void Highscore1::FindDisplay() {
    highscoreDisplay = gameObject().GetComponent<DisplayHighscores1>();
}

void Highscore1::Deliver() {
    if (SavePlayerName* page = SavePlayer.Get()) page->highscoreForCheck1 = highscoresList;
    if (DisplayHighscores1* d = highscoreDisplay.Get()) d->OnHighscoresDownloaded(highscoresList);
}

void Highscore1::BeforeUpload() {
    // "none404" is the fallback for a missing name, so any other value counts as a name and the
    // button is not pressed.
    if (PlayerPrefs::GetString(SaveKeys::kUsername.key, "none404") != "none404") return;
    if (GameObject* b = setUserNameButton.Get())
        if (Button* button = b->GetComponent<Button>()) button->onClick.Invoke();
}

}  // namespace marbo::game
