#pragma once
#include <deque>

#include "engine/render/renderer_component.h"

namespace marbo {

/// A ribbon along the recent path of its object, facing the camera: points are laid in game time as
/// the object moves and fade out after `time` seconds, the colour and width running from the start
/// values at the object to the end values at the tail. Switched off, it is not drawn.
class TrailRenderer : public RendererComponent {
    MARBO_COMPONENT(TrailRenderer)
  public:
    struct Point {
        Vec3 position;
        double time = 0;
    };

    /// Seconds a point lives.
    float time = 0.5f;
    float startWidth = 0.2f;
    float endWidth = 0.f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    /// New points are laid once the object has moved this far from the last one.
    float minVertexDistance = 0.1f;
    /// While false no new points are laid; the old ones still fade.
    bool emitting = true;

    /// Removes every point.
    void Clear() { m_points.clear(); }
    /// Points from oldest to newest (the object's current position is drawn after the newest).
    const std::deque<Point>& points() const { return m_points; }
    /// Lays and drops points for the current game time (the late per-frame step does this).
    void Sample(double now);

    void OnEnable() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<TrailRenderer>& t) {
        t.Field("time", &TrailRenderer::time)
            .Field("startWidth", &TrailRenderer::startWidth)
            .Field("endWidth", &TrailRenderer::endWidth)
            .Field("startColor", &TrailRenderer::startColor)
            .Field("endColor", &TrailRenderer::endColor)
            .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
            .Field("emitting", &TrailRenderer::emitting);
        DescribeRenderer(t);
    }

  protected:
    const std::shared_ptr<Material>& DefaultMaterial() const override;

  private:
    std::deque<Point> m_points;
};

}  // namespace marbo
