/*
 * Decides each frame whether the menu's decorations should stand still, from the covering pages
 * and the time of the last input. The result goes to the Rotate, GooyScript and MotionRest
 * objects, but just when it changes.
 */
#include "game/menus/menu_rest.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "game/mechanics/gooy_script.h"
#include "game/mechanics/rotate.h"
#include "game/menus/motion_rest.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(MenuRest)

void MenuRest::Start() {
    // Idle time is measured in unscaled time, so a changed time scale does not alter the wait.
    m_lastInput = Time::unscaledTime();
    m_pointer = Input::mousePosition();
}

bool MenuRest::InputThisFrame() {
    const Vec2 pointer = Input::mousePosition();
    const bool moved = pointer != m_pointer;
    // Stored on each call, so this must run once a frame; a second call would see no movement.
    m_pointer = pointer;
    return moved || Input::anyKey() || Input::anyKeyDown() || Input::touchCount() > 0 ||
           !Input::inputString().empty();
}

bool MenuRest::Covered() const {
    for (const Handle<GameObject>& page : coveringPages)
        if (const GameObject* p = page.Get(); p && p->activeInHierarchy()) return true;
    return false;
}

// Before the animators step, so a decoration let go by this frame's input moves in this frame's picture.
void MenuRest::Update() {
    const double now = Time::unscaledTime();
    if (InputThisFrame()) m_lastInput = now;
    Hold(Covered() || now - m_lastInput >= idleSeconds);
}

void MenuRest::Hold(bool held) {
    // Searching the scene for three types is left to the frames where the state flips.
    if (held == m_held) return;
    m_held = held;
    for (Rotate* r : GameObject::FindObjectsOfType<Rotate>(true)) r->SetHeld(held);
    for (GooyScript* g : GameObject::FindObjectsOfType<GooyScript>(true)) g->SetHeld(held);
    for (MotionRest* m : GameObject::FindObjectsOfType<MotionRest>(true)) m->SetHeld(held);
}

}  // namespace marbo::game
