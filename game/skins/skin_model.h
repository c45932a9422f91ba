#pragma once
#include "engine/core/game_object.h"
#include "engine/render/light.h"

namespace marbo::game {

/// Puts `model` where `placeholder` stands: under the placeholder's parent, at its world position and
/// rotation, with its local scale. The placeholder itself is left alone.
void PlaceModelLike(GameObject& model, GameObject& placeholder);

/// The first active light in the model's hierarchy (the model's own first), or nullptr.
Light* FirstLightOf(const GameObject& model);

}  // namespace marbo::game
