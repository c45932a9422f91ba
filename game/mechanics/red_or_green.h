#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"
#include "engine/render/material.h"

namespace marbo::game {

/// A tile that reacts to the first touch of the body named "Player". A green tile shows `greenMat` on its
/// child "Cube", weighs 1000 and from then on rises along its own up axis at 0.3 units per second until its
/// height reaches `moveUpY` (it never moves down, and a tile already that high stays). A red tile weighs 50
/// and shows `redMat`; it does not move by itself, so only the cube's weight sinks it.
class redOrGreen : public marbo::Component {
    MARBO_COMPONENT(redOrGreen)
  public:
    /// Units per second a touched green tile rises.
    static constexpr float kRiseSpeed = 0.3f;
    /// Masses given at the touch.
    static constexpr float kGreenMass = 1000.f;
    static constexpr float kRedMass = 50.f;

    /// Which kind this tile is.
    bool green = false;
    std::shared_ptr<marbo::Material> redMat;
    std::shared_ptr<marbo::Material> greenMat;
    /// World height a green tile rises to.
    float moveUpY = 0.f;
    /// Set at the first touch by the cube.
    bool isOn = false;

    void OnCollisionEnter(const marbo::Collision& collision) override;
    void Update() override;

    static void Describe(marbo::TypeBuilder<redOrGreen>& t) {
        t.Field("green", &redOrGreen::green)
            .Field("redMat", &redOrGreen::redMat)
            .Field("greenMat", &redOrGreen::greenMat)
            .Field("moveUpY", &redOrGreen::moveUpY)
            .Field("isOn", &redOrGreen::isOn);
    }
};

}  // namespace marbo::game
