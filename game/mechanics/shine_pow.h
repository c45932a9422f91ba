#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/time/coroutine.h"

namespace marbo::game {

/// A light chase along `grounds`: once the cube (the body named "Player") has entered the trigger
/// volume, every frame starts a chase that glows each ground blue for 0.3 seconds of game time in turn,
/// so overlapping chases keep a moving band of blue running along them.
class ShinePow : public marbo::Component {
    MARBO_COMPONENT(ShinePow)
  public:
    static constexpr float kGlowSeconds = 0.3f;

    /// The grounds in chase order (objects with renderers).
    std::vector<marbo::Handle<marbo::GameObject>> grounds;
    /// The cube has entered; never cleared.
    bool isin = false;

    void OnTriggerEnter(marbo::GameObject& other) override;
    void Update() override;

    static void Describe(marbo::TypeBuilder<ShinePow>& t) {
        t.Field("grounds", &ShinePow::grounds).Field("isin", &ShinePow::isin);
    }

  private:
    marbo::Coroutine Chase();
};

}  // namespace marbo::game
