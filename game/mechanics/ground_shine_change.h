#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/time/coroutine.h"

namespace marbo::game {

/// Flickering floor glow strips: every object tagged "groundShine" (found when this object is created)
/// starts in the colour of the set flags (`yellow`, `white`, `green`, the last set one wins); then every
/// second of game time one run of neighbouring strips turns pink (7 chances in 9) or cyan.
class groundShineChange : public marbo::Component {
    MARBO_COMPONENT(groundShineChange)
  public:
    std::vector<marbo::Handle<marbo::GameObject>> shines;
    bool yellow = false;
    bool white = false;
    bool green = false;

    void changeLight();

    void Awake() override;
    void Start() override;

    static void Describe(marbo::TypeBuilder<groundShineChange>& t) {
        t.Field("yellow", &groundShineChange::yellow)
            .Field("white", &groundShineChange::white)
            .Field("green", &groundShineChange::green);
    }

  private:
    marbo::Coroutine EverySecond();
};

}  // namespace marbo::game
