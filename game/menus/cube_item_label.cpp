/*
 * Switches a price tag between a price, a lock and nothing by turning on or off the objects that
 * carry the text and the lock picture.
 */
#include "game/menus/cube_item_label.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/text/shown_number.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(CubeItemLabel)

namespace {

template <class T>
void ShowObjectOf(const Handle<T>& widget, bool show) {
    // An unset widget is skipped, so a tag may come without a lock or a price.
    if (T* w = widget.Get()) w->gameObject().SetActive(show);
}

}  // namespace

void CubeItemLabel::SetPrice(int value) {
    ShowObjectOf(lockImage, false);
    ShowObjectOf(priceText, true);
    if (Text* price = priceText.Get()) price->text = ShownNumber(value);
}

void CubeItemLabel::Lock() {
    ShowObjectOf(priceText, false);
    ShowObjectOf(lockImage, true);
}

void CubeItemLabel::UnLock() {
    ShowObjectOf(priceText, false);
    ShowObjectOf(lockImage, false);
}

}  // namespace marbo::game
