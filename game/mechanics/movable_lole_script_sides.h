#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

class MovableLole;

/// One side trigger of a pipe piece ("Back", "Left", "Front" or "Right"): the cube entering it pushes the
/// piece away from this side and bounces back.
class MovableLoleScriptSides : public marbo::Component {
    MARBO_COMPONENT(MovableLoleScriptSides)
  public:
    /// The piece on this object or up its parent chain, found at scene start.
    marbo::Handle<MovableLole> movableLole;

    void Start() override;
    void OnTriggerEnter(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<MovableLoleScriptSides>&) {}
};

}  // namespace marbo::game
