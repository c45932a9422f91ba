#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A path tile of "infi". It rises from where it was laid until its top reaches −4. Each time the cube
/// ("Player") leaves its trigger volume the run scores one tile, a milestone may speed the run up, recolour
/// the path and lay a diamond tile, one plain tile is laid at the path's end, and this tile falls away
/// (0.5 s later) and is removed (2 s later).
class infiByColide : public marbo::Component {
    MARBO_COMPONENT(infiByColide)
  public:
    /// Speed gained at each milestone, and how much longer the next interval is.
    static constexpr float kMilestoneSpeedUp = 0.75f;
    static constexpr int kMilestoneGrowth = 25;
    /// Seconds from the cube leaving until the tile drops, and until it is removed.
    static constexpr float kFallDelay = 0.5f;
    static constexpr float kRemoveDelay = 2.f;
    /// Where new tiles are laid before they rise.
    static constexpr float kLayY = -6.f;

    /// Still rising.
    bool fly = true;

    void Start() override;
    void Update() override;
    void OnTriggerExit(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<infiByColide>& t) { t.Field("fly", &infiByColide::fly); }

  private:
    static void Milestone();
    marbo::Coroutine Fall();
};

}  // namespace marbo::game
