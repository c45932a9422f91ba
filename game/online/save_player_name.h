#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/time/coroutine.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/online/highscore.h"

namespace marbo::game {

class Highscore1;
class Highscore2;

/// The player-name page (on the object "player11"): picks a leaderboard name of at most 14 characters that
/// neither board holds, and moves the player's entries to it. A maintenance name and code from the settings
/// ("prize.maintenanceName", "prize.maintenanceCode", "prize.maintenanceAmount"; off while empty) grant
/// diamonds instead; the code is never shown or logged.
class SavePlayerName : public marbo::Component {
    MARBO_COMPONENT(SavePlayerName)
  public:
    /// The text of `inputfieldName`: the name being entered.
    marbo::Handle<marbo::Text> playerText;
    /// Shows the stored name.
    marbo::Handle<marbo::Text> screenText;
    marbo::Handle<marbo::Text> InfiText1;
    marbo::Handle<marbo::Text> InfiText2;
    marbo::Handle<marbo::GameObject> selctNamePage;
    marbo::Handle<marbo::InputField> inputfieldName;
    marbo::Handle<marbo::Text> errText;
    marbo::Handle<Highscore1> highscore1;
    marbo::Handle<Highscore2> highscore2;
    /// Board 1's last downloaded list; empty until the first download of this scene.
    std::optional<std::vector<Highscore>> highscoreForCheck1;
    std::optional<std::vector<Highscore>> highscoreForCheck2;
    /// Code mode: set by the maintenance name; no name can be saved while it lasts (until the next scene load).
    bool UserTrue = false;

    void saveName();
    void GoToSelectName(bool goIn);

    void Start() override;

    static void Describe(marbo::TypeBuilder<SavePlayerName>& t);

  private:
    std::string Entered() const;
    void PutInField(const std::string& text);
    void RefreshScreenText();
    void ShowError(const char* text);
    bool NameTaken(const std::string& name) const;
    marbo::Coroutine RefreshEveryFiveSeconds();
};

}  // namespace marbo::game
