/*
 * Draws the two states of a level button by switching whole widget objects on or off and changing
 * star opacity. Unlock and Lock each set the lock, the number and the stars, so either can follow
 * the other in any order.
 */
#include "game/menus/star_level_item_label.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/text/shown_number.h"
#include "game/level/star_level.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(StarLevelItemLabel)

namespace {

template <class T>
void ShowObjectOf(const Handle<T>& widget, bool show) {
    if (T* w = widget.Get()) w->gameObject().SetActive(show);
}

}  // namespace

void StarLevelItemLabel::SetStarAlpha(size_t index, float alpha) {
    // The star list is an editable field and may hold fewer than three entries; the missing ones
    // are skipped.
    if (index >= starsImage.size()) return;
    // Only alpha is written, which keeps the template's colour.
    if (Image* star = starsImage[index].Get()) star->color.a = alpha;
}

void StarLevelItemLabel::Unlock(const StarLevel* levelData, int levelNumber) {
    ShowObjectOf(lockImage, false);
    ShowObjectOf(levelNumberText, true);
    if (Text* number = levelNumberText.Get()) number->text = ShownNumber(levelNumber);
    // Without level data all three flags are false, so the stars are dimmed while the number still
    // shows.
    const bool held[3] = {levelData && levelData->IsGetFirstStar(), levelData && levelData->IsGetSecondStar(),
                          levelData && levelData->IsGetThirdStar()};
    for (size_t i = 0; i < 3; ++i) SetStarAlpha(i, held[i] ? 1.f : kDimmedAlpha);
}

void StarLevelItemLabel::Lock() {
    ShowObjectOf(levelNumberText, false);
    ShowObjectOf(lockImage, true);
    for (size_t i = 0; i < 3; ++i) SetStarAlpha(i, kDimmedAlpha);
}

}  // namespace marbo::game
