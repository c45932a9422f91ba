#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A dot-matrix digit display of 15 cells, 3 wide and 5 high, numbered row by row from the top left ("Sell_1"
/// to "Sell_15", children of the display). It shows the digits 0 to 4 and stays dark for other numbers. A
/// cell is lit by switching on its mesh renderer; a cell without one is lit by activating the cell object.
class NumberMonitor : public marbo::Component {
    MARBO_COMPONENT(NumberMonitor)
  public:
    static constexpr int kCells = 15;

    /// The number shown last; -1 before the first.
    int previousNumber = -1;
    /// The cell objects in cell order, filled at scene start from the children "Sell_1" .. "Sell_15".
    std::vector<marbo::Handle<marbo::GameObject>> sell =
        std::vector<marbo::Handle<marbo::GameObject>>(kCells);

    /// Shows `num` (0 to 4; any other number darkens the display). A repeat of the number shown does nothing.
    void ShowNumber(int num);
    /// Whether cell `index` (0-based) is lit.
    bool IsCellLit(int index) const;

    void Start() override;

    static void Describe(marbo::TypeBuilder<NumberMonitor>& t) {
        t.Field("previousNumber", &NumberMonitor::previousNumber).Field("sell", &NumberMonitor::sell);
        t.Method("ShowNumber", &NumberMonitor::ShowNumber);
    }

  private:
    void SetCellLit(int index, bool lit) const;
};

}  // namespace marbo::game
