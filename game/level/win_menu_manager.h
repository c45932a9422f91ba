#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace marbo::game {

/// The win panel: the run's results and the earned stars, shown one by one.
class WinMenuManager : public marbo::Component {
    MARBO_COMPONENT(WinMenuManager)
  public:
    /// Game seconds between two shown stars (and before the first).
    static constexpr float kStarDelay = 0.7f;

    /// The three star pictures, inactive until shown; index 0 is the first star.
    std::vector<marbo::Handle<marbo::GameObject>> starsObjects =
        std::vector<marbo::Handle<marbo::GameObject>>(3);
    /// The moves line: limit + " / " + moves.
    marbo::Handle<marbo::Text> playerMovesResultText;
    /// Its object is shown beside the moves line exactly when the third star is held.
    marbo::Handle<marbo::Image> getMoveChallangeStarImage;
    /// The diamonds line: total + " / " + collected.
    marbo::Handle<marbo::Text> diamondCollectedResultText;
    /// Its object is shown beside the diamonds line exactly when the second star is held.
    marbo::Handle<marbo::Image> getDiamondChallangeStarImage;
    /// The diamonds paid into the wallet: "+ " + number.
    marbo::Handle<marbo::Text> diamondCollectedText;
    /// Loads the next level; shown only when the catalogue has an entry after this level.
    marbo::Handle<marbo::GameObject> nextLevelButton;

    /// Shows each earned star kStarDelay game seconds after the previous shown one; stars not earned are
    /// skipped without a wait. Runs as a sequence of this component, so its object must be active.
    void ShowStars(bool isGetFirstStar, bool isGetSecondStar, bool isGetThirdStar);
    void SetPlayerMovesResult(int minimumMoveToCompeletChallange, int playerMovesNumber,
                              bool isGetChallangeStar);
    /// Also calls SetDiamondCollected(diamondCollected).
    void SetDiamondCollectedResult(int diamondNumberToCompeletChallange, int diamondCollected,
                                   bool isGetChallangeStar);
    void SetDiamondCollected(int number);
    /// Loads the next catalogue entry's scene after asking the wallet for 0 energy (always granted).
    void LoadNextLevel();

    void Start() override;

    static void Describe(marbo::TypeBuilder<WinMenuManager>& t) {
        t.Field("starsObjects", &WinMenuManager::starsObjects)
            .Field("playerMovesResultText", &WinMenuManager::playerMovesResultText)
            .Field("getMoveChallangeStarImage", &WinMenuManager::getMoveChallangeStarImage)
            .Field("diamondCollectedResultText", &WinMenuManager::diamondCollectedResultText)
            .Field("getDiamondChallangeStarImage", &WinMenuManager::getDiamondChallangeStarImage)
            .Field("diamondCollectedText", &WinMenuManager::diamondCollectedText)
            .Field("nextLevelButton", &WinMenuManager::nextLevelButton);
        t.Method("LoadNextLevel", &WinMenuManager::LoadNextLevel);
    }

  private:
    marbo::Coroutine ShowStarsSequence(bool first, bool second, bool third);
};

}  // namespace marbo::game
