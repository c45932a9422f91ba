/*
 * Finds the active camera and converts points between world, viewport (0 to 1) and screen pixels.
 * Projection goes through the view and projection matrices, while the way back is computed
 * directly from the field of view or orthographic size, so a change to one side must be matched in
 * the other. In both directions z is the distance ahead of the camera in world units, not a depth
 * buffer value.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace marbo {

MARBO_DEFINE_TYPE(Camera)

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    Engine::Current().world().ForEachObject([&](GameObject& o) {
        // Returning leaves only this callback; the walk over the objects goes on, so the later
        // ones are skipped here.
        if (tagged) return;
        for (const auto& c : o.components()) {
            if (&c->Type() != &Camera::StaticType() || !c->isActiveAndEnabled()) continue;
            auto* cam = static_cast<Camera*>(c.get());
            if (o.CompareTag("MainCamera")) {
                tagged = cam;
                return;
            }
            if (!any) any = cam;
        }
    });
    // A tagged camera wins wherever it comes in the walk; otherwise the first enabled camera found
    // is used, or null if there is none.
    return tagged ? tagged : any;
}

Vec2 Camera::ScreenSize() {
    if (const Renderer* r = Renderer::Current()) return Vec2(r->targetSize());
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Vec4 Camera::pixelRect() const {
    const Vec2 s = ScreenSize();
    // The rect holds fractions of the target: (0.5, 0, 0.5, 1) on 800 by 600 gives x 400, y 0,
    // width 400, height 600.
    return {rect.x * s.x, rect.y * s.y, rect.z * s.x, rect.w * s.y};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().z));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().w));
}

float Camera::aspect() const {
    const Vec4 r = pixelRect();
    // A rect without height gives 1, which avoids a division by zero.
    return r.w > 0.f ? r.z / r.w : 1.f;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The object's scale is left out on purpose of the matrix, so scaling the camera does not
    // stretch the view.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
    // GLM's projections look along negative z, while camera space here has positive z ahead. The
    // mirror turns a point at z = 5 into -5 before projecting.
    const Mat4 mirrorZ = glm::scale(Mat4(1.f), Vec3(1, 1, -1));
    const float a = aspect();
    Mat4 p;
    if (orthographic) {
        const float h = orthographicSize;
        p = glm::ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    } else {
        p = glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
    }
    return p * mirrorZ;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 cam = worldToCameraMatrix() * Vec4(world, 1.f);
    const Vec4 clip = projectionMatrix() * cam;
    // Replaces a w near zero to avoid dividing by it; a negative w, for a point behind a
    // perspective camera, keeps its sign.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, cam.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vec3 Camera::ViewportToCameraSpace(const Vec3& v) const {
    const float nx = v.x * 2.f - 1.f, ny = v.y * 2.f - 1.f;
    if (orthographic) return {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // The visible area grows with distance: at a 90 degree field of view tanHalf is 1, so the top
    // edge (v.y = 1) at z = 10 lies at y = 10.
    return {nx * tanHalf * aspect() * v.z, ny * tanHalf * v.z, v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    return transform().position() + transform().rotation() * ViewportToCameraSpace(viewport);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Vec4 r = pixelRect();
    // An empty rect maps to viewport 0 instead of dividing by zero.
    const Vec3 v{r.z > 0.f ? (screen.x - r.x) / r.z : 0.f, r.w > 0.f ? (screen.y - r.y) / r.w : 0.f,
                 screen.z};
    return ViewportToWorldPoint(v);
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
    const Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // Any second depth gives the direction; one unit beyond the near plane keeps the two points
    // apart. In an orthographic view both have the same x and y in camera space, so the rays run
    // parallel to the camera's forward axis.
    const Vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace marbo
