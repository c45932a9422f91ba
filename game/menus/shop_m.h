#pragma once
#include <string>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/render/camera.h"
#include "game/skins/cube.h"

namespace marbo::game {

/// The shop screen's manager. It shows the selected skin on a display model (`playerShape`), replaces that
/// model with a burst of particles in the new skin's light colour whenever another skin is selected, stores
/// the selection, and plays the purchase burst at the touch point.
class ShopM : public marbo::Component {
    MARBO_COMPONENT(ShopM)
  public:
    /// The current scene's shop; nullptr when none.
    static ShopM* Instance;

    /// Range given to the first light of a newly selected display model.
    static constexpr float kDisplayLightRange = 4.5f;
    /// Distance in front of the camera at which the purchase burst appears.
    static constexpr float kBuyAnimationDepth = 22.f;
    /// Stored energy above which converting diamonds to energy does nothing.
    static constexpr int kConvertEnergyLimit = 100;
    static constexpr int kConvertDiamondPrice = 5;
    static constexpr int kConvertEnergyGain = 2;

    /// The display model currently shown; replaced on every change.
    marbo::Handle<marbo::GameObject> playerShape;
    /// Scene object with a particle system: copied and played beside the model when it changes.
    marbo::Handle<marbo::GameObject> particelChangePlayer;
    /// The panel shown when a conversion lacks diamonds.
    marbo::Handle<marbo::GameObject> needDiamonForm;
    /// Template with a particle system: the burst played at the touch point after a purchase.
    const marbo::Prefab* buyAnimation = nullptr;
    /// Places the purchase burst.
    marbo::Handle<marbo::Camera> camera;
    /// The name of the skin selected last in this scene ("" at first).
    std::string LastItemNameCliked;

    /// Shows `cube` on the display model and stores it as the selection; nothing when it is the skin
    /// selected last in this scene.
    void SelectCubeItem(const Cube* cube);
    /// Plays the purchase burst where the pointer is; nothing when it cannot.
    void PlayBuyAnimation();
    /// While the stored energy is at most 100: spends 5 diamonds for 2 energy and plays the purchase burst,
    /// or shows `needDiamonForm` when the wallet refuses.
    void ConvertDiamondToEnergy();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(marbo::TypeBuilder<ShopM>& t) {
        t.Field("playerShape", &ShopM::playerShape)
            .Field("particelChangePlayer", &ShopM::particelChangePlayer)
            .Field("needDiamonForm", &ShopM::needDiamonForm)
            .Field("buyAnimation", &ShopM::buyAnimation)
            .Field("camera", &ShopM::camera)
            .Field("LastItemNameCliked", &ShopM::LastItemNameCliked);
        t.Method("PlayBuyAnimation", &ShopM::PlayBuyAnimation)
            .Method("ConvertDiamondToEnergy", &ShopM::ConvertDiamondToEnergy);
    }

  private:
    /// Puts a copy of the skin's template in the display model's place with the change burst.
    void ChangePlayerShape(const Cube& cube);
    /// Replaces the display model with `model`, placed where the old one stood.
    void SwapPlayerShape(GameObject& model);
    void PlayChangeParticles(const GameObject& model);
};

}  // namespace marbo::game
