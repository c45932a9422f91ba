/*
 * Fills the win panel with stars, move and diamond results, and offers the next level. Start and
 * LoadNextLevel both ask NextLevel, so the button's visibility and its action follow the same
 * rule. Text and visibility go through the UI helpers, which accept targets that are gone.
 */
#include "game/core/win_menu_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "game/core/level_manager.h"
#include "game/core/ui_text.h"
#include "game/save/resource_manager.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(WinMenuManager)

namespace {

// The entry after the current level, or nullptr on the last level and in scenes outside the catalogue.
const StarLevel* NextLevel() {
    const LevelManager* manager = LevelManager::Instance;
    // A negative index must be refused here: -1 would otherwise become entry 0 and offer the first
    // level.
    if (!manager || !manager->levelGroup || manager->levelIndex < 0) return nullptr;
    return manager->levelGroup->At(manager->levelIndex + 1);
}

}  // namespace

void WinMenuManager::Start() {
    SetObjectActive(nextLevelButton, NextLevel() != nullptr);
}

void WinMenuManager::ShowStars(bool isGetFirstStar, bool isGetSecondStar, bool isGetThirdStar) {
    StartCoroutine(ShowStarsSequence(isGetFirstStar, isGetSecondStar, isGetThirdStar));
}

Coroutine WinMenuManager::ShowStarsSequence(bool first, bool second, bool third) {
    const bool earned[3] = {first, second, third};
    for (size_t i = 0; i < 3; ++i) {
        // Skipped stars cost no delay: with only the first and third earned, they appear after one
        // and two delays, without a gap for the second.
        if (!earned[i]) continue;
        co_await WaitForSeconds{kStarDelay};
        // A star beyond the assigned objects still waits its turn but shows nothing.
        if (i < starsObjects.size()) SetObjectActive(starsObjects[i], true);
    }
}

void WinMenuManager::SetPlayerMovesResult(int minimumMoveToCompeletChallange, int playerMovesNumber,
                                          bool isGetChallangeStar) {
    // The requirement comes first: a minimum of 12 and 9 moves made reads "12 / 9".
    SetUiText(playerMovesResultText,
              std::to_string(minimumMoveToCompeletChallange) + " / " + std::to_string(playerMovesNumber));
    SetObjectActive(getMoveChallangeStarImage, isGetChallangeStar);
}

void WinMenuManager::SetDiamondCollectedResult(int diamondNumberToCompeletChallange, int diamondCollected,
                                               bool isGetChallangeStar) {
    SetUiText(diamondCollectedResultText,
              std::to_string(diamondNumberToCompeletChallange) + " / " + std::to_string(diamondCollected));
    SetObjectActive(getDiamondChallangeStarImage, isGetChallangeStar);
    SetDiamondCollected(diamondCollected);
}

void WinMenuManager::SetDiamondCollected(int number) {
    SetUiText(diamondCollectedText, "+ " + std::to_string(number));
}

void WinMenuManager::LoadNextLevel() {
    // Looked up afresh, so a call on the last level does nothing even if the button is visible.
    const StarLevel* next = NextLevel();
    if (!next) return;
    // Energy is unlimited, so a missing wallet refuses nothing either.
    if (!ResourceManager::Instance || ResourceManager::Instance->DecreaseEnergy(0))
        SceneManager::LoadScene(next->levelSceneName);
}

}  // namespace marbo::game
