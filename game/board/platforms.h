#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A floor tile the cube can land on. Holds whether another object rests on it: a body tagged "pusher"
/// that starts touching the tile marks it occupied, and any body that stops touching it clears the mark
/// (even when the pusher is still there). The cube treats an occupied tile as a wall.
class Platforms : public marbo::Component {
    MARBO_COMPONENT(Platforms)
  public:
    /// The tile never becomes occupied (scene data).
    bool alwaysNormal = false;
    /// A "pusher" body stands on the tile; pushable blocks and the tutorial also write it.
    bool colideOnTop = false;

    void OnCollisionEnter(const marbo::Collision& collision) override;
    void OnCollisionExit(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<Platforms>& t) {
        t.Field("alwaysNormal", &Platforms::alwaysNormal).Field("colideOnTop", &Platforms::colideOnTop);
    }
};

}  // namespace marbo::game
