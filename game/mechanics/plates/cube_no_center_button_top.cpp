/*
 * Counts the bodies pressing the plate and drives its look and its controlled object from that, or
 * flips the object per press in toggle mode. Blocks reach EnterCube and ExitCube directly, while
 * the player's contacts pass through m_player first. Toggle leaves the count alone.
 */
#include "game/mechanics/plates/cube_no_center_button_top.h"

#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(cubeNoCenterButtonTop)

void cubeNoCenterButtonTop::Start() {
    PlateBase::Start();
    available = true;
}

void cubeNoCenterButtonTop::EnterCube() {
    ++m_pressers;
    SetLook(true);
    if (available) SetControlled(true);
}

void cubeNoCenterButtonTop::ExitCube() {
    // An exit without a matching enter leaves the count at zero instead of going negative.
    if (m_pressers > 0) --m_pressers;
    // A block or the cube still on the plate keeps it down.
    if (m_pressers > 0) return;
    SetLook(false);
    if (available) SetControlled(false);
}

void cubeNoCenterButtonTop::OnCollisionEnter(const Collision& collision) {
    if (!IsPlayer(collision.gameObject) || !m_player.Enter()) return;
    if (onAndOff)
        Toggle();
    else
        EnterCube();
}

void cubeNoCenterButtonTop::OnCollisionExit(const Collision& collision) {
    if (IsPlayer(collision.gameObject)) StartCoroutine(m_player.Leave([this] { PlayerLeft(); }));
}

void cubeNoCenterButtonTop::PlayerLeft() {
    if (backable) ExitCube();
    // Toggle presses are not counted, so the look is reset here, unless a block still holds the
    // plate down.
    if (onAndOff && m_pressers == 0) SetLook(false);
}

void cubeNoCenterButtonTop::Toggle() {
    SetLook(true);
    if (available) {
        available = false;
        SetControlled(!Controlled());
    }
    // Every press, accepted or not, starts its own lock timer.
    StartCoroutine(setAvailable());
}

Coroutine cubeNoCenterButtonTop::setAvailable() {
    co_await WaitForSeconds{kToggleLock};
    available = true;
}

}  // namespace marbo::game
