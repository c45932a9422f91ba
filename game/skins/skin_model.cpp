/*
 * Gives InitializePlayer its two model helpers, one for placing and one for finding the light.
 */
#include "game/skins/skin_model.h"

namespace marbo::game {

void PlaceModelLike(GameObject& model, GameObject& placeholder) {
    Transform& from = placeholder.transform();
    Transform& to = model.transform();
    // The parent comes first because local scale is relative to it and the world position and
    // rotation must hold under the new parent.
    to.SetParent(from.parent(), false);
    to.SetPosition(from.position());
    to.SetRotation(from.rotation());
    to.localScale = from.localScale;
}

Light* FirstLightOf(const GameObject& model) {
    return model.GetComponentInChildren<Light>();
}

}  // namespace marbo::game
