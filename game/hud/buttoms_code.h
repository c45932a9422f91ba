#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The in-level pause and navigation control. Opens the pause panel when the device's back key (Escape) is
/// held, except in the endless modes, or when the app has lost focus or been sent to the background; in
/// both cases only while the run is Playing, and when the pause binding goes down. The restart binding
/// restarts the run as the restart buttons do. H (a pad's Y) opens the question panel while playing, for
/// players without a pointer. Its operations are what the HUD's buttons call.
class buttomsCode : public marbo::Component {
    MARBO_COMPONENT(buttomsCode)
  public:
    /// The energy a restart by its binding spends, as the HUD's restart buttons do.
    static constexpr int kRestartKeyPrice = 1;
    /// The pause panel; it has an animator, switched on when the panel opens.
    marbo::Handle<marbo::GameObject> pauseMenu;
    /// The energy panel; it has an animator.
    marbo::Handle<marbo::GameObject> energyMenu;
    /// The question panel; it has an animator.
    marbo::Handle<marbo::GameObject> questionMenu;
    /// The active scene is an endless mode ("infi" or "infi 2"); set at scene start.
    bool isInfinite = false;
    /// The app has lost focus or been paused by the system; cleared only when it comes back.
    bool isPaused = false;

    /// Shows the pause panel, switches its animator on and stops game time. Idempotent.
    void Pause();
    /// Shows the question panel, switches its animator on and stops game time.
    void questionMenuOpen();
    /// Spends `price` energy (always granted), restores normal time and loads the active scene again by name.
    void RestartLevel(int price);
    /// Restores normal time and loads the main menu "Start".
    void backToMainMenu();
    /// `goIn`: shows the energy panel and switches its animator on; otherwise hides it.
    void GoToEnergyMenu(bool goIn);

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    static void Describe(marbo::TypeBuilder<buttomsCode>& t) {
        t.Field("pauseMenu", &buttomsCode::pauseMenu)
            .Field("energyMenu", &buttomsCode::energyMenu)
            .Field("questionMenu", &buttomsCode::questionMenu)
            .Field("isInfinite", &buttomsCode::isInfinite)
            .Field("isPaused", &buttomsCode::isPaused);
        t.Method("Pause", &buttomsCode::Pause)
            .Method("questionMenuOpen", &buttomsCode::questionMenuOpen)
            .Method("RestartLevel", &buttomsCode::RestartLevel)
            .Method("backToMainMenu", &buttomsCode::backToMainMenu)
            .Method("GoToEnergyMenu", &buttomsCode::GoToEnergyMenu);
    }
};

/// Shows `panel` and switches on the animator on it (if it has one), so its opening animation plays.
void ShowPanelWithAnimator(const marbo::Handle<marbo::GameObject>& panel);

}  // namespace marbo::game
