/*
 * Fills the win panel and reveals its stars. LevelManager::WinLevel writes the two result lines
 * first, then activates the panel, and starts the star sequence last. The next-level button and
 * LoadNextLevel both ask NextLevel, so they agree on whether there is a level to go to.
 */
#include "game/level/win_menu_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/text/shown_number.h"
#include "game/level/level_manager.h"
#include "game/save/resource_manager.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(WinMenuManager)

namespace {

void Show(const Handle<GameObject>& object, bool visible) {
    if (GameObject* o = object.Get()) o->SetActive(visible);
}

template <class C>
void ShowObjectOf(const Handle<C>& component, bool visible) {
    if (C* c = component.Get()) c->gameObject().SetActive(visible);
}

void Write(const Handle<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->text = std::move(value);
}

// The entry after the current level, or nullptr on the last level and in scenes outside the catalogue.
const StarLevel* NextLevel() {
    const LevelManager* manager = LevelManager::Instance;
    // The index test matters: -1 + 1 is 0, so an unlisted scene would otherwise offer the first
    // level as its next.
    if (!manager || !manager->levelGroup || manager->levelIndex < 0) return nullptr;
    return manager->levelGroup->At(manager->levelIndex + 1);
}

}  // namespace

void WinMenuManager::Start() {
    Show(nextLevelButton, NextLevel() != nullptr);
}

void WinMenuManager::ShowStars(bool isGetFirstStar, bool isGetSecondStar, bool isGetThirdStar) {
    StartCoroutine(ShowStarsSequence(isGetFirstStar, isGetSecondStar, isGetThirdStar));
}

// With the first and third stars earned, the pictures appear 0.7 s and 1.4 s after the start; the
// missing second adds no wait.
Coroutine WinMenuManager::ShowStarsSequence(bool first, bool second, bool third) {
    const bool earned[3] = {first, second, third};
    for (size_t i = 0; i < 3; ++i) {
        if (!earned[i]) continue;
        co_await WaitForSeconds{kStarDelay};
        // A scene list with fewer than three entries drops the picture but keeps its delay.
        if (i < starsObjects.size()) Show(starsObjects[i], true);
    }
}

void WinMenuManager::SetPlayerMovesResult(int minimumMoveToCompeletChallange, int playerMovesNumber,
                                          bool isGetChallangeStar) {
    Write(playerMovesResultText,
          ShownNumber(minimumMoveToCompeletChallange) + " / " + ShownNumber(playerMovesNumber));
    // The star may come from an earlier win, so it can show even when this run went over the
    // limit.
    ShowObjectOf(getMoveChallangeStarImage, isGetChallangeStar);
}

void WinMenuManager::SetDiamondCollectedResult(int diamondNumberToCompeletChallange, int diamondCollected,
                                               bool isGetChallangeStar) {
    // WinLevel passes remaining + collected as the total: 3 taken with 2 left gives a total of 5
    // against 3.
    Write(diamondCollectedResultText,
          ShownNumber(diamondNumberToCompeletChallange) + " / " + ShownNumber(diamondCollected));
    ShowObjectOf(getDiamondChallangeStarImage, isGetChallangeStar);
    SetDiamondCollected(diamondCollected);
}

void WinMenuManager::SetDiamondCollected(int number) {
    Write(diamondCollectedText, "+ " + ShownNumber(number));
}

void WinMenuManager::LoadNextLevel() {
    const StarLevel* next = NextLevel();
    if (!next) return;
    // Energy is unlimited, so a missing wallet refuses nothing either.
    if (!ResourceManager::Instance || ResourceManager::Instance->DecreaseEnergy(0))
        SceneManager::LoadScene(next->levelSceneName);
}

}  // namespace marbo::game
