/*
 * Holds the process-wide light and quality values in one static State that the accessors reach
 * through S(), so Reset restores all of them by assigning a fresh State.
 */
#include "engine/render/render_settings.h"

#include <algorithm>

namespace marbo {
namespace {

struct State {
    Color ambient{0.32f, 0.34f, 0.42f, 1.f};
    Vec3 sunDirection = glm::normalize(Vec3(0.35f, 1.f, 0.55f));
    Color sunColor{0.55f, 0.55f, 0.6f, 1.f};
    std::function<RenderQuality()> qualitySource;
};

// Built on the first call, so other static initialisers can use it too.
State& S() {
    static State s;
    return s;
}

}  // namespace

Color RenderSettings::ambientLight() {
    return S().ambient;
}
void RenderSettings::SetAmbientLight(Color c) {
    S().ambient = c;
}
Vec3 RenderSettings::defaultSunDirection() {
    return S().sunDirection;
}
Color RenderSettings::defaultSunColor() {
    return S().sunColor;
}

// A zero vector can't be normalised, so the old direction stays while the colour still changes.
void RenderSettings::SetDefaultSun(Vec3 directionTowardsLight, Color color) {
    if (glm::dot(directionTowardsLight, directionTowardsLight) > 0.f)
        S().sunDirection = glm::normalize(directionTowardsLight);
    S().sunColor = color;
}

// Asks the source on every call and clamps its answer: a scale of 0.1 becomes 0.25, 50 lights
// become 32.
RenderQuality RenderSettings::quality() {
    RenderQuality q = S().qualitySource ? S().qualitySource() : RenderQuality{};
    q.renderScale = std::clamp(q.renderScale, 0.25f, 1.f);
    q.particleFraction = std::clamp(q.particleFraction, 0.f, 1.f);
    q.maxLights = std::clamp(q.maxLights, 0, kMaxPointLights);
    return q;
}

void RenderSettings::SetQualitySource(std::function<RenderQuality()> source) {
    S().qualitySource = std::move(source);
}

void RenderSettings::Reset() {
    S() = State{};
}

}  // namespace marbo
