#pragma once
#include "game/level/hint.h"
#include "game/level/level.h"

namespace marbo::game {

/// A level that earns stars: the first for a win, the second for a win with no diamond left on the board, the
/// third for a win within `maximumPlayerMoveToGetChallege` moves. Each star is an int flag in the store under
/// `levelKey` + "IsGetFirstStar" / "IsGetSecondStar" / "IsGetThirdStar" (1 = earned).
class StarLevel : public Level {
    MARBO_ASSET(StarLevel)
  public:
    /// The move limit of the third star; also shown in the level's head-up display.
    int maximumPlayerMoveToGetChallege = 0;
    /// The hint that can be bought in this level.
    const Hint* hint = nullptr;

    /// True exactly when the stored flag is 1.
    bool IsGetFirstStar() const;
    bool IsGetSecondStar() const;
    bool IsGetThirdStar() const;
    /// Stores 1 for true and 0 for false: writing false clears an earned star.
    void SetIsGetFirstStar(bool value) const;
    void SetIsGetSecondStar(bool value) const;
    void SetIsGetThirdStar(bool value) const;
    /// True when any of the three stars is held.
    bool HasAnyStar() const;

    static void Describe(marbo::TypeBuilder<StarLevel>& t) {
        DescribeLevelFields(t);
        t.Field("maximumPlayerMoveToGetChallege", &StarLevel::maximumPlayerMoveToGetChallege)
            .Field("hint", &StarLevel::hint);
    }
};

}  // namespace marbo::game
