/*
 * Places a rectangle's active children around its centre, counting them first because both the
 * number of rows and the width of the last row shift every position.
 */
#include "game/menus/item_grid.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(ItemGrid)

void ItemGrid::Arrange() {
    std::vector<RectTransform*> cells;
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf())
            if (RectTransform* rect = child->gameObject().GetComponent<RectTransform>())
                cells.push_back(rect);
    if (cells.empty()) return;
    const int perRow = std::max(1, columns);
    const int count = static_cast<int>(cells.size());
    // Rounds up, so 5 cells in rows of 3 need (5 + 2) / 3 = 2 rows.
    const int rows = (count + perRow - 1) / perRow;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, column = i % perRow;
        const int inRow = std::min(perRow, count - row * perRow);
        RectTransform* rect = cells[static_cast<size_t>(i)];
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        // With those 5 cells and spacing 280 by 320, cell 3 lands at (-140, -160), as its row of
        // two is centred by itself.
        rect->anchoredPosition = {(column - (inRow - 1) * 0.5f) * cellSpacing.x,
                                  ((rows - 1) * 0.5f - row) * cellSpacing.y};
    }
}

}  // namespace marbo::game
