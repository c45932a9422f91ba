#include "engine/render/trail_renderer.h"

#include "engine/core/transform.h"
#include "engine/time/time.h"

namespace marbo {

MARBO_DEFINE_TYPE(TrailRenderer)

void TrailRenderer::Sample(double now) {
    while (!m_points.empty() && now - m_points.front().time > static_cast<double>(time)) m_points.pop_front();
    if (!emitting) return;
    const Vec3 here = transform().position();
    if (m_points.empty() || glm::distance(m_points.back().position, here) >= minVertexDistance)
        m_points.push_back({here, now});
}

void TrailRenderer::OnEnable() {
    // A trail switched back on starts where its object is, not with a streak from where it was.
    m_points.clear();
}

void TrailRenderer::LateUpdate() {
    Sample(Time::timeAsDouble());
}

const std::shared_ptr<Material>& TrailRenderer::DefaultMaterial() const {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::Create("Default-Trail");
        mat->shader = MaterialShader::Unlit;
        mat->blend = MaterialBlend::Transparent;
        return mat;
    }();
    return m;
}

}  // namespace marbo
