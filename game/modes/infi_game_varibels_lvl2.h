#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/modes/opration.h"

namespace marbo::game {

/// The sum of the fork run "infi 2", class-wide and reset when the scene starts: the two numbers and the
/// operation, the lower bound of the next drawn number, whether the path may grow, and the label and fork
/// templates (the scene objects "NewNum" and "InfiTowWaySample").
class InfiGameVaribelsLvl2 : public marbo::Component {
    MARBO_COMPONENT(InfiGameVaribelsLvl2)
  public:
    /// The lower bound at scene start, and how much it grows with each number drawn.
    static constexpr int kStartRange = 10;
    static constexpr int kRangeStep = 10;

    static int num1;
    static int num2;
    /// Kept across scene loads (0 on the first).
    static Opration opration;
    static int minRange;
    /// Tiles may be laid; false while a fork waits to be passed.
    static bool isBuldCube;
    static marbo::Handle<marbo::GameObject> numMesh;
    static marbo::Handle<marbo::GameObject> twoWaySample;

    void Start() override;

    static void Describe(marbo::TypeBuilder<InfiGameVaribelsLvl2>&) {}
};

}  // namespace marbo::game
