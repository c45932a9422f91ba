#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Lets the main menu rest. Its endless decorations (the turning and drifting pieces of the scene, the
/// menu cube's hover and the title's glow) are held still while one of `coveringPages` is shown, as
/// those pages hide the scene behind them, and after `idleSeconds` of the menu without any input; the
/// first input lets them go in the frame it comes. A held menu draws the same picture frame after frame,
/// so the real-time loop can sleep until something happens.
class MenuRest : public marbo::Component {
    MARBO_COMPONENT(MenuRest)
  public:
    /// The full pages that cover the 3D scene.
    std::vector<marbo::Handle<marbo::GameObject>> coveringPages;
    /// Seconds without input after which the uncovered menu's decorations rest too.
    float idleSeconds = 10.f;

    /// The decorations are held now.
    bool resting() const { return m_held; }

    void Start() override;
    void Update() override;

    static void Describe(marbo::TypeBuilder<MenuRest>& t) {
        t.Field("coveringPages", &MenuRest::coveringPages).Field("idleSeconds", &MenuRest::idleSeconds);
    }

  private:
    bool InputThisFrame();
    bool Covered() const;
    void Hold(bool held);

    double m_lastInput = 0;
    marbo::Vec2 m_pointer{0, 0};
    bool m_held = false;
};

}  // namespace marbo::game
