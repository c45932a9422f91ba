/*
 * Runs the shop's display model, its particle effects and the exchange of diamonds for energy.
 * Choosing a skin goes through SelectCubeItem, which builds the new model, plays a burst in its
 * colour, puts it in the old model's place and stores the choice. Start shows the stored skin the
 * same way but without the burst. Both kinds of burst are copies handed to PlayOnce, which also
 * arranges their removal.
 */
#include "game/menus/shop_m.h"

#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "game/skins/controlled_data_stored.h"
#include "game/skins/skin_model.h"
#include "game/save/resource_manager.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(ShopM)

ShopM* ShopM::Instance = nullptr;

namespace {

ParticleSystem* ParticlesOf(GameObject& object) {
    // Prefers a particle system on the object itself and searches the children just when there is
    // none.
    if (ParticleSystem* p = object.GetComponent<ParticleSystem>()) return p;
    return object.GetComponentInChildren<ParticleSystem>(true);
}

/// Rewinds a burst copy to its start, plays it and removes it once its last particle has died.
void PlayOnce(GameObject& burst) {
    ParticleSystem* particles = ParticlesOf(burst);
    if (!particles) return;
    particles->Simulate(0.f);
    particles->Play();
    // A burst of duration 1 whose particles live 0.5 is removed after 1.5, when a particle emitted
    // at the very end has died.
    GameObject::Destroy(&burst, particles->duration + particles->startLifetime);
}

}  // namespace

void ShopM::Awake() {
    Instance = this;
}

void ShopM::OnDestroy() {
    // Another ShopM may have taken over Instance in its Awake by now, and that one must stay.
    if (Instance == this) Instance = nullptr;
}

void ShopM::Start() {
    // A missing skin resource leaves the placeholder model on display.
    const Prefab* selected =
        Resources::Load("PlayersShape/" + ControlledDataStored::PlayerSelectedCubeName());
    // The current model is checked before the copy is made, because the copy takes its placement
    // from it.
    if (!selected || !selected->root() || !playerShape.Get()) return;
    SwapPlayerShape(*GameObject::Instantiate(*selected->root()));
}

void ShopM::SelectCubeItem(const Cube* cube) {
    // Tapping the skin chosen last does nothing, so the model is not rebuilt and no second burst
    // plays.
    if (!cube || LastItemNameCliked == cube->name) return;
    LastItemNameCliked = cube->name;
    ChangePlayerShape(*cube);
    ControlledDataStored::SetPlayerSelectedCubeName(cube->TemplateName());
}

void ShopM::ChangePlayerShape(const Cube& cube) {
    if (!cube.cubeTemplate || !cube.cubeTemplate->root()) return;
    GameObject* model = GameObject::Instantiate(*cube.cubeTemplate->root());
    PlayChangeParticles(*model);
    if (Light* light = FirstLightOf(*model)) light->range = kDisplayLightRange;
    // Without a model on display there is no placement to copy, so the new one is adopted where it
    // was created.
    if (playerShape.Get())
        SwapPlayerShape(*model);
    else
        playerShape = model;
}

void ShopM::PlayChangeParticles(const GameObject& model) {
    GameObject* original = particelChangePlayer.Get();
    if (!original) return;
    GameObject* burst = GameObject::Instantiate(*original, original->transform().parent(), false);
    // The copy shares the original's parent, so the same local position puts it in the same spot.
    burst->transform().localPosition = original->transform().localPosition;
    if (ParticleSystem* particles = ParticlesOf(*burst))
        if (Light* light = FirstLightOf(model)) particles->startColor = light->color;
    PlayOnce(*burst);
}

void ShopM::SwapPlayerShape(GameObject& model) {
    GameObject* old = playerShape.Get();
    if (!old) return;
    // Must come before Destroy, as the old model supplies the placement.
    PlaceModelLike(model, *old);
    GameObject::Destroy(old);
    playerShape = &model;
}

void ShopM::PlayBuyAnimation() {
    Camera* cam = camera.Get();
    if (!buyAnimation || !buyAnimation->root() || !cam) return;
    const Vec2 pointer = Input::mousePosition();
    // The depth turns the pointer's flat screen position into a point in front of the camera, so
    // the burst appears under the pointer.
    const Vec3 world = cam->ScreenToWorldPoint({pointer.x, pointer.y, kBuyAnimationDepth});
    const GameObject& original = *buyAnimation->root();
    // The copy is a new root object of the scene, so it is already the last one drawn.
    GameObject* burst = GameObject::Instantiate(original, world, original.transform().localRotation);
    PlayOnce(*burst);
}

void ShopM::ConvertDiamondToEnergy() {
    ResourceManager* wallet = ResourceManager::Instance;
    // Energy exactly at the limit still converts; anything above it is refused without a message.
    if (!wallet || wallet->GetEnergy() > kConvertEnergyLimit) return;
    // Payment comes first: if it is refused, the form opens and no energy is added.
    if (!wallet->DecreaseDiamond(kConvertDiamondPrice)) {
        if (GameObject* form = needDiamonForm.Get()) form->SetActive(true);
        return;
    }
    wallet->AddEnergy(kConvertEnergyGain);
    PlayBuyAnimation();
}

}  // namespace marbo::game
