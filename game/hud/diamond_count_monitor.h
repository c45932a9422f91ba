#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/text.h"

namespace marbo::game {

/// The in-level diamond display: the diamonds collected in this run beside all the board had
/// at the scene's start ("2/5"), so a player sees during the run whether the second star is still open.
/// Collecting notifies nobody, so it compares the run's count every frame and rewrites the text only
/// when it changed.
class DiamondCountMonitor : public marbo::Component {
    MARBO_COMPONENT(DiamondCountMonitor)
  public:
    marbo::Handle<marbo::Text> countText;

    void Start() override;
    void Update() override;

    static void Describe(marbo::TypeBuilder<DiamondCountMonitor>& t) {
        t.Field("countText", &DiamondCountMonitor::countText);
    }

  private:
    void Refresh();

    int m_shown = -1;
    int m_total = 0;
};

}  // namespace marbo::game
