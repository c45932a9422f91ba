#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/text.h"

namespace marbo::game {

/// The move display: the moves made beside the level's move limit. Refreshed after every counted move and
/// once half a game second after the scene starts.
class MoveStateMonitor : public marbo::Component {
    MARBO_COMPONENT(MoveStateMonitor)
  public:
    /// Game seconds after scene start before the first refresh.
    static constexpr float kFirstViewDelay = 0.5f;

    /// The moves made in this run.
    marbo::Handle<marbo::Text> moveText;
    /// The level's move limit for the third star.
    marbo::Handle<marbo::Text> limitMove;

    /// Writes the move limit and the moves made, as decimal numbers.
    void UpdateView();

    void Start() override;

    static void Describe(marbo::TypeBuilder<MoveStateMonitor>& t) {
        t.Field("moveText", &MoveStateMonitor::moveText).Field("limitMove", &MoveStateMonitor::limitMove);
        t.Method("UpdateView", &MoveStateMonitor::UpdateView);
    }

  private:
    marbo::Coroutine FirstView();
};

}  // namespace marbo::game
