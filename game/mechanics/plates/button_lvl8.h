#pragma once
#include <array>

#include "game/mechanics/cube_no_trap.h"
#include "game/mechanics/plates/plate_base.h"

namespace marbo::game {

/// The level-8 plate that arms more traps: the cube's press switches the controlled object on for good and
/// rewrites the counts of the four safe tiles around the new traps ("CubeNoTrap (29)", "(28)", "(26)" and
/// "(25)", found when the scene starts) to `kNewCounts`.
class Buttonlvl8 : public PlateBase {
    MARBO_COMPONENT(Buttonlvl8)
  public:
    /// The four safe tiles, in the order of `kTileNames`.
    std::array<marbo::Handle<game::CubeNoTrap>, 4> CubeNoTrap;
    static constexpr std::array<const char*, 4> kTileNames = {"CubeNoTrap (29)", "CubeNoTrap (28)",
                                                               "CubeNoTrap (26)", "CubeNoTrap (25)"};
    static constexpr std::array<int, 4> kNewCounts = {2, 2, 1, 2};

    void Start() override;
    void EnterCube();
    void OnCollisionEnter(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<Buttonlvl8>& t) {
        DescribePlate(t);
        t.Method("EnterCube", &Buttonlvl8::EnterCube);
    }
};

}  // namespace marbo::game
