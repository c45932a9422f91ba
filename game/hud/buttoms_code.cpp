#include "game/hud/buttoms_code.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "game/level/level_states.h"
#include "game/save/resource_manager.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(buttomsCode)

void ShowPanelWithAnimator(const Handle<GameObject>& panel) {
    GameObject* object = panel.Get();
    if (!object) return;
    object->SetActive(true);
    if (Animator* animator = object->GetComponent<Animator>()) animator->SetEnabled(true);
}

void buttomsCode::Start() {
    const std::string& scene = SceneManager::GetActiveScene().name();
    isInfinite = scene == "infi" || scene == "infi 2";
}

void buttomsCode::Update() {
    // The pause binding (P, Menu and the pad's Start unless remapped) pauses every run, the endless ones
    // too; the back key (Escape, the pad's B) only a level.
    const bool wantsPause = (Input::GetKey(KeyCode::Escape) && !isInfinite) ||
                            Input::GetActionDown(InputAction::Pause) || isPaused;
    // The restart binding restarts as the restart buttons do, except while a win is being counted.
    if (Input::GetActionDown(InputAction::Restart) && LevelStates::Instance &&
        LevelStates::Instance->state != LevelStates::State::Win) {
        RestartLevel(kRestartKeyPrice);
        return;
    }
    // Only a running level pauses: after a win or a loss the result panels stay in charge.
    const bool playing = LevelStates::Instance && LevelStates::Instance->state == LevelStates::State::Playing;
    if (wantsPause && playing) Pause();
    // H (a pad's Y) opens the hint and skip panel, which the keys cannot reach on the bar; not over a
    // panel already open, where time has stopped.
    if (Input::GetKeyDown(KeyCode::H) && playing && !isInfinite && questionMenu.Get() &&
        Time::timeScale() > 0)
        questionMenuOpen();
}

void buttomsCode::OnApplicationFocus(bool focused) {
    isPaused = !focused;
}

void buttomsCode::OnApplicationPause(bool paused) {
    isPaused = paused;
}

void buttomsCode::Pause() {
    ShowPanelWithAnimator(pauseMenu);
    Time::SetTimeScale(0);
}

void buttomsCode::questionMenuOpen() {
    ShowPanelWithAnimator(questionMenu);
    Time::SetTimeScale(0);
}

void buttomsCode::RestartLevel(int price) {
    // Energy is unlimited, so the spend is granted; the restart goes ahead even without a wallet.
    if (ResourceManager::Instance) ResourceManager::Instance->DecreaseEnergy(price);
    Time::SetTimeScale(1);
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
}

void buttomsCode::backToMainMenu() {
    Time::SetTimeScale(1);
    SceneManager::LoadScene("Start");
}

void buttomsCode::GoToEnergyMenu(bool goIn) {
    if (goIn) {
        ShowPanelWithAnimator(energyMenu);
    } else if (GameObject* menu = energyMenu.Get()) {
        menu->SetActive(false);
    }
}

}  // namespace marbo::game
