#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_builder.h"

namespace marbo {

/// What a camera clears before drawing. Skybox clears to the background colour as SolidColor does.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

}  // namespace marbo

MARBO_ENUM(marbo::CameraClearFlags, "Skybox", "SolidColor", "Depth", "Nothing");

namespace marbo {

/// A ray in world space.
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A view into the world from its object's position and rotation (it looks along its local +z, its
/// local +y is up). Screen points are pixels from the bottom-left corner of the screen, y up, with the
/// distance from the camera along its view direction as z. The matrices and projections need no GPU,
/// so they work in headless runs (the screen is then the input system's screen size).
class Camera : public Component {
    MARBO_COMPONENT(Camera)
  public:
    bool orthographic = false;
    /// Half the view's height in world units (orthographic).
    float orthographicSize = 5.f;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    /// Cameras draw in order of depth, lowest first.
    float depth = 0.f;
    /// Layers drawn, one bit per layer.
    int cullingMask = -1;
    /// The part of the screen drawn into, in 0..1 of its width and height: x, y, width, height.
    Vec4 rect{0, 0, 1, 1};

    /// The first enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();

    /// Size in pixels of the screen the camera draws to (the renderer's target, else the input screen).
    static Vec2 ScreenSize();
    /// The camera's pixel rectangle on the screen: x, y, width, height.
    Vec4 pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    /// World to the camera's space, left-handed (x right, y up, z forward); scale is ignored.
    Mat4 worldToCameraMatrix() const;
    /// Camera space (left-handed, z forward) to OpenGL clip space: the one place the mirror to OpenGL's
    /// right-handed convention is made (z is negated before a standard projection).
    Mat4 projectionMatrix() const;
    /// World to OpenGL clip space.
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    /// Pixels from the bottom-left of the screen; z is the distance in front of the camera.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    /// x and y in 0..1 of the camera's rectangle; z as for screen points.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    /// The world point at screen pixel (x, y) and distance z in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    /// The ray from the near plane through a screen pixel.
    Ray ScreenPointToRay(const Vec3& screen) const;

    static void Describe(TypeBuilder<Camera>& t) {
        t.Field("orthographic", &Camera::orthographic)
            .Field("orthographicSize", &Camera::orthographicSize)
            .Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("backgroundColor", &Camera::backgroundColor)
            .Field("clearFlags", &Camera::clearFlags)
            .Field("depth", &Camera::depth)
            .Field("cullingMask", &Camera::cullingMask)
            .Field("rect", &Camera::rect);
    }

  private:
    /// Viewport (0..1) to camera space at a distance in front of the camera.
    Vec3 ViewportToCameraSpace(const Vec3& viewport) const;
};

}  // namespace marbo
