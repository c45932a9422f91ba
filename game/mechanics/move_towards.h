#pragma once
#include <glm/geometric.hpp>

#include "engine/core/math.h"

namespace marbo::game {

/// `current` moved straight towards `target` by at most `maxDistance`; exactly `target` once within reach.
inline marbo::Vec3 MoveTowards(const marbo::Vec3& current, const marbo::Vec3& target, float maxDistance) {
    const marbo::Vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.f) return target;
    return current + delta / distance * maxDistance;
}

}  // namespace marbo::game
