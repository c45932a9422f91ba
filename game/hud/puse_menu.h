#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/text.h"

namespace marbo::game {

/// The pause panel: shows the level's number and continues the run. Any panel that stops time and is left by
/// a "continue" button (the question panel too) may carry one; `levelNumberText` may then stay empty.
class PuseMenu : public marbo::Component {
    MARBO_COMPONENT(PuseMenu)
  public:
    /// Shows the level's number (catalogue index + 1); written when the panel first opens.
    marbo::Handle<marbo::Text> levelNumberText;

    /// Restores normal time and hides this panel's own object.
    void ContinueLevel();

    void Start() override;

    static void Describe(marbo::TypeBuilder<PuseMenu>& t) {
        t.Field("levelNumberText", &PuseMenu::levelNumberText);
        t.Method("ContinueLevel", &PuseMenu::ContinueLevel);
    }
};

}  // namespace marbo::game
