/*
 * Draws a digit on a grid of fifteen cells. Start finds the cell objects by name and then
 * publishes this display through CubeNoTrapMonitor; ShowNumber darkens the whole grid and lights
 * the cells listed for the digit. The table and the object names number cells from 1, while the
 * vector and both cell methods count from 0, so one is subtracted at each crossing.
 */
#include "game/hud/number_monitor.h"

#include <array>
#include <initializer_list>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/hud/cube_no_trap_monitor.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(NumberMonitor)

namespace {

// Lit cells (1-based, row by row from the top left) of the digits 0 to 4.
const std::array<std::initializer_list<int>, 5> kDigitCells = {{
    {1, 2, 3, 4, 6, 7, 9, 10, 12, 13, 14, 15},
    {1, 2, 5, 8, 11, 13, 14, 15},
    {1, 2, 3, 6, 7, 8, 9, 10, 13, 14, 15},
    {1, 2, 3, 6, 7, 8, 9, 12, 13, 14, 15},
    {1, 3, 4, 6, 7, 8, 9, 12, 15},
}};

// The cell's renderer: a component of the type the renderer registers as "MeshRenderer".
Component* CellRenderer(GameObject& cell) {
    for (const auto& c : cell.components())
        if (c->Type().name == "MeshRenderer") return c.get();
    return nullptr;
}

}  // namespace

void NumberMonitor::Start() {
    sell.assign(kCells, {});
    for (int i = 1; i <= kCells; ++i) {
        // A missing cell keeps its empty handle, so the cells after it stay at their own index.
        if (Transform* cell = transform().Find("Sell_" + std::to_string(i)))
            sell[static_cast<size_t>(i - 1)] = &cell->gameObject();
        else
            Log::Warning("NumberMonitor: no cell \"Sell_" + std::to_string(i) + "\"");
    }
    CubeNoTrapMonitor() = this;
}

void NumberMonitor::ShowNumber(int num) {
    if (num == previousNumber) return;
    // Stored before the range check, so a repeated number outside the table is skipped as well.
    previousNumber = num;
    for (int i = 0; i < kCells; ++i) SetCellLit(i, false);
    if (num < 0 || num >= static_cast<int>(kDigitCells.size())) return;
    // For 1 the table lists 1, 2, 5, 8, 11, 13, 14 and 15, which lights indexes 0, 1, 4, 7, 10,
    // 12, 13 and 14.
    for (int cell : kDigitCells[static_cast<size_t>(num)]) SetCellLit(cell - 1, true);
}

bool NumberMonitor::IsCellLit(int index) const {
    if (index < 0 || index >= static_cast<int>(sell.size())) return false;
    GameObject* cell = sell[static_cast<size_t>(index)].Get();
    if (!cell) return false;
    // An enabled renderer on an inactive cell object still counts as dark.
    if (Component* renderer = CellRenderer(*cell)) return renderer->enabled() && cell->activeSelf();
    return cell->activeSelf();
}

void NumberMonitor::SetCellLit(int index, bool lit) const {
    if (index < 0 || index >= static_cast<int>(sell.size())) return;
    GameObject* cell = sell[static_cast<size_t>(index)].Get();
    if (!cell) return;
    if (Component* renderer = CellRenderer(*cell))
        renderer->SetEnabled(lit);
    else
        cell->SetActive(lit);
}

}  // namespace marbo::game
