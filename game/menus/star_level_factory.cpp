/*
 * Start walks the catalogue, cloning the button template under this object and giving each clone
 * its entry and a number counted from 1. One running position places the buttons: NextPosition
 * derives each spot from the previous one alone, and the value left after the loop sets the
 * content width.
 */
#include "game/menus/star_level_factory.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/menus/star_level_item.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(StarLevelFactory)

Vec2 StarLevelFactory::NextPosition(Vec2 position) {
    // The sign of y encodes the place in the group of three, so y must be exactly 0 to start a new
    // group.
    if (position.y == 0) return {position.x + kStepX, kStepY};
    if (position.y > 0) return {position.x, -kStepY};
    return {position.x + kStepX, 0};
}

void StarLevelFactory::Start() {
    if (!levelGroup || !starLevelItemTemplate || !starLevelItemTemplate->root()) {
        Log::Error("StarLevelFactory: no level catalogue or button template.");
        return;
    }
    Vec2 position = kFirstPosition;
    // The last entry of the catalogue is never on the map.
    for (int k = 0; k + 1 < levelGroup->Count(); ++k) {
        const StarLevel* entry = levelGroup->At(k);
        GameObject* button = GameObject::Instantiate(*starLevelItemTemplate->root(), &transform(), false);
        if (entry) button->name = entry->name;
        if (RectTransform* rect = button->GetComponent<RectTransform>()) rect->anchoredPosition = position;
        position = NextPosition(position);
        if (StarLevelItem* item = button->GetComponent<StarLevelItem>()) item->Initialize(entry, k + 1);
    }
    // The position is already one step past the last button: four entries give three buttons,
    // leave x at 790 and make the content 1090 wide.
    if (RectTransform* content = viewPortRectTransform.Get())
        content->sizeDelta = {position.x + kContentTailWidth, kContentHeight};
}

}  // namespace marbo::game
