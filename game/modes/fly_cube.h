#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A decorative block that rises at its own `speed` until its top reaches −4, then stays there.
class flyCube : public marbo::Component {
    MARBO_COMPONENT(flyCube)
  public:
    bool fly = true;
    /// Units per second.
    float speed = 2.f;

    void Update() override;

    static void Describe(marbo::TypeBuilder<flyCube>& t) {
        t.Field("fly", &flyCube::fly).Field("speed", &flyCube::speed);
    }
};

}  // namespace marbo::game
