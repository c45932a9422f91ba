#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_builder.h"

namespace marbo {

/// Directional lights shine along their object's forward axis from infinitely far; point lights
/// from their object's position out to `range`.
enum class LightType { Directional, Point };

}  // namespace marbo

MARBO_ENUM(marbo::LightType, "Directional", "Point");

namespace marbo {

/// A light in the scene. Point lights fade smoothly to nothing at `range`; the first enabled
/// directional light replaces the default sun of RenderSettings. Lighting is per pixel.
class Light : public Component {
    MARBO_COMPONENT(Light)
  public:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1.f;
    /// World units (point lights).
    float range = 10.f;

    static void Describe(TypeBuilder<Light>& t) {
        // "type" names the component in scene files, so the light kind is written "lightType".
        t.Field("lightType", &Light::type)
            .Field("color", &Light::color)
            .Field("intensity", &Light::intensity)
            .Field("range", &Light::range);
    }
};

}  // namespace marbo
