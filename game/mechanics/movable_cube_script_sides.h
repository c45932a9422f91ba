#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

class MovableCubeScript;

/// One side trigger of a pushable block, named "Back", "Left", "Front" or "Right". When the cube (the body
/// named "Player") enters it, the block is pushed away from this side and the cube's velocity is reversed
/// (it bounces back).
class MovableCubeScriptSides : public marbo::Component {
    MARBO_COMPONENT(MovableCubeScriptSides)
  public:
    /// The block on this object or up its parent chain, found at scene start.
    marbo::Handle<MovableCubeScript> movableCube;

    void Start() override;
    void OnTriggerEnter(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<MovableCubeScriptSides>&) {}
};

}  // namespace marbo::game
