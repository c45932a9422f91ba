#include "game/hud/skip_level_button.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "game/level/level_manager.h"
#include "game/level/level_states.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(SkipLevelButton)

void SkipLevelButton::OnEnable() {
    // Objects wake in scene order, so the HUD may be enabled before the run object that holds the manager.
    if (!LevelManager::Instance) {
        m_checkAtStart = true;
        return;
    }
    RemoveUnlessSkippable();
}

void SkipLevelButton::Start() {
    if (!m_checkAtStart) return;
    m_checkAtStart = false;
    RemoveUnlessSkippable();
}

void SkipLevelButton::RemoveUnlessSkippable() {
    const LevelManager* manager = LevelManager::Instance;
    // A scene outside the catalogue (levelIndex -1) has no next level to skip to either.
    const StarLevel* next = manager && manager->levelGroup && manager->levelIndex >= 0
                                ? manager->levelGroup->At(manager->levelIndex + 1)
                                : nullptr;
    if (next && !next->IsOpen()) return;
    GameObject::Destroy(&gameObject());
}

void SkipLevelButton::SkipLevel() {
    LevelManager* manager = LevelManager::Instance;
    if (!manager) return;
    manager->SkipLevel();
    if (LevelStates::Instance && LevelStates::Instance->state == LevelStates::State::Win)
        Time::SetTimeScale(1);
}

}  // namespace marbo::game
