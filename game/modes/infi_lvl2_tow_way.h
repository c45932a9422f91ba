#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/modes/text_lvl_infi2.h"

namespace marbo::game {

/// The fork of "infi 2", on the fork's entrance (a child of the fork object, at the same x and z). When it
/// starts it labels one branch with the sum's result and the other with a wrong value, and moves the path's
/// end to the true branch's end; it lifts the fork object until it is level with the path. Each time a body
/// leaves the entrance, the run speeds up, the path grows again by 13 tiles (the seventh with a diamond),
/// the wrong branch is removed at once and the fork 3 s later.
class InfiLvl2TowWay : public marbo::Component {
    MARBO_COMPONENT(InfiLvl2TowWay)
  public:
    static constexpr float kSpeedUp = 0.4f;
    /// Units from the entrance to a branch's end.
    static constexpr float kBranchLength = 3.f;
    static constexpr int kTilesBeforeDiamond = 6;
    static constexpr int kTilesAfterDiamond = 6;
    static constexpr float kRemoveDelay = 3.f;

    /// The branch along −x and the branch along −z, each 3 units long.
    marbo::Handle<marbo::GameObject> way1;
    marbo::Handle<marbo::GameObject> way2;
    /// The labels over the branches.
    marbo::Handle<TextLvlInfi2> textMeshWay1;
    marbo::Handle<TextLvlInfi2> textMeshWay2;
    /// 1 when `way1` carries the result, 2 when `way2` does.
    int trueWayNum = 0;
    /// The fork is still rising.
    bool fly = false;

    /// A wrong answer for `result`: it differs by d × 10^k, d in −5..4 without 0, k below the length of the
    /// result's text minus one (0 for texts of one or two characters).
    static int WrongValue(int result);
    /// Draws the true branch, labels both branches and moves the path's end past the true one.
    void CreateRandomTrueWay();

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerExit(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<InfiLvl2TowWay>& t) {
        t.Field("way1", &InfiLvl2TowWay::way1)
            .Field("way2", &InfiLvl2TowWay::way2)
            .Field("textMeshWay1", &InfiLvl2TowWay::textMeshWay1)
            .Field("textMeshWay2", &InfiLvl2TowWay::textMeshWay2)
            .Field("trueWayNum", &InfiLvl2TowWay::trueWayNum)
            .Field("fly", &InfiLvl2TowWay::fly);
        t.Method("CreateRandomTrueWay", &InfiLvl2TowWay::CreateRandomTrueWay);
    }

  private:
    /// The object the fork moves: the parent of this component's object (its own object at the root).
    marbo::Transform& Fork() const;
};

}  // namespace marbo::game
