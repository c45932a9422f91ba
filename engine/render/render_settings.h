#pragma once
#include <functional>

#include "engine/core/math.h"

namespace marbo {

/// What a graphics quality level asks of the renderer.
struct RenderQuality {
    /// Scale of the resolution the scene is drawn at (the picture is then stretched to the target).
    float renderScale = 1.f;
    /// Fraction of each particle system's rate and particle budget that is kept.
    float particleFraction = 1.f;
    /// Point lights drawn per frame (the nearest to the camera win), at most kMaxPointLights.
    int maxLights = 32;
    /// Point lights evaluated per pixel rather than per vertex (sharper light pools, dearer on slow GPUs).
    bool perPixelLighting = false;
};

/// Scene-wide lighting and the current quality, shared by every camera. Process-wide, like the common
/// engines' render settings; tests reset it with Reset().
class RenderSettings {
  public:
    /// Most point lights a frame can hold (the shader's uniform array).
    static constexpr int kMaxPointLights = 32;

    /// Light added to every lit surface.
    static Color ambientLight();
    static void SetAmbientLight(Color c);
    /// Used when the scene has no directional light: a soft light from above and behind the default camera.
    static Vec3 defaultSunDirection();
    static Color defaultSunColor();
    static void SetDefaultSun(Vec3 directionTowardsLight, Color color);

    /// The quality in force: from the source when one is set (the application's quality levels), else
    /// the highest level.
    static RenderQuality quality();
    static void SetQualitySource(std::function<RenderQuality()> source);

    static void Reset();
};

}  // namespace marbo
