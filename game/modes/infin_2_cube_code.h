#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/physics/rigidbody.h"

namespace marbo::game {

/// A path tile of "infi 2". It rises each physics step until its top reaches −4. Each time the cube
/// ("Player") leaves it the run scores one tile; every 60th tile places a fork one unit along −x and stops
/// the path growing until the fork is passed; the 25th, 35th and 45th tiles of each cycle show the sum's
/// first number, its sign and its second number; a plain tile is laid while the path may grow; and this tile
/// falls away (0.5 s later) and is removed (2 s later).
class Infin_2_CubeCode : public marbo::Component {
    MARBO_COMPONENT(Infin_2_CubeCode)
  public:
    /// Tiles of one cycle: the fork is placed when `recortMod` would pass this.
    static constexpr int kTilesPerFork = 59;
    /// Values of `recortMod` at which the first number, the sign and the second number are shown.
    static constexpr int kFirstNumberAt = 25;
    static constexpr int kSignAt = 35;
    static constexpr int kSecondNumberAt = 45;
    /// Height at which tiles are laid, and the height of the labels.
    static constexpr float kLayY = -5.f;
    static constexpr float kLabelY = 1.5f;
    static constexpr float kFallDelay = 0.5f;
    static constexpr float kRemoveDelay = 2.f;

    /// Still rising.
    bool fly = true;
    /// The tile's rigid body, found at scene start.
    marbo::Handle<marbo::Rigidbody> thsRigidbody;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerExit(marbo::GameObject& other) override;

    /// Shows a label with `text` above the path's current end.
    static void ShowLabel(const std::string& text);

    static void Describe(marbo::TypeBuilder<Infin_2_CubeCode>& t) { t.Field("fly", &Infin_2_CubeCode::fly); }

  private:
    static void PlaceFork();
    static void ShowSumPart(int recortMod);
    marbo::Coroutine Fall();
};

}  // namespace marbo::game
