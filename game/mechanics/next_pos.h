#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A one-way jump point. When the body named "Player" enters its trigger volume, the animator on this
/// object is switched on and, 0.6 s of game time later, `player` is set down at `nextPos`. Input stays on.
class NextPos : public marbo::Component {
    MARBO_COMPONENT(NextPos)
  public:
    /// Seconds from the entry until the cube is placed at `nextPos`.
    static constexpr float kTravelDelay = 0.6f;

    /// The destination.
    marbo::Handle<marbo::GameObject> nextPos;
    /// The player cube.
    marbo::Handle<marbo::GameObject> player;
    /// The destination's and the cube's transforms' objects, taken when the scene starts.
    marbo::Handle<marbo::GameObject> pos;
    marbo::Handle<marbo::GameObject> ppos;

    void Start() override;
    void OnTriggerEnter(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<NextPos>& t) {
        t.Field("nextPos", &NextPos::nextPos).Field("player", &NextPos::player);
    }

  private:
    marbo::Coroutine travel();
};

}  // namespace marbo::game
