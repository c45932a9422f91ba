#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace marbo {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An RGBA colour with channels in 0..1 (emission colours may exceed 1).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color FromBytes(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

/// Rotation from Euler angles in degrees, applied z, then x, then y (left-handed world).
Quat EulerToQuat(const Vec3& degrees);
/// Euler angles in degrees (each in [0, 360)) of a rotation, in the same convention.
Vec3 QuatToEuler(const Quat& q);

float MoveTowards(float current, float target, float maxDelta);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float Clamp01(float v);

}  // namespace marbo
