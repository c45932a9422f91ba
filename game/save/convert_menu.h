#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The menu's converter: trades diamonds for energy at a fixed rate.
class ConvertMenu : public marbo::Component {
    MARBO_COMPONENT(ConvertMenu)
  public:
    /// Diamonds one conversion costs.
    static constexpr int kDiamondPrice = 5;
    /// Energy one conversion gives.
    static constexpr int kEnergyGain = 2;

    /// Button operation: spends 5 diamonds and, only if the wallet grants them, adds 2 energy. A refusal
    /// changes nothing beyond the wallet's own failure notification.
    void ConvertDiamondToEnergy();

    static void Describe(marbo::TypeBuilder<ConvertMenu>& t) {
        t.Method("ConvertDiamondToEnergy", &ConvertMenu::ConvertDiamondToEnergy);
    }
};

}  // namespace marbo::game
