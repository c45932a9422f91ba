#pragma once
#include "game/mechanics/plates/plate_base.h"
#include "game/mechanics/plates/settled_contact.h"

namespace marbo::game {

/// The general floor plate. Its tile carries the tag "cubeNoCenterButtonTop", by which pushed blocks find
/// it and call EnterCube / ExitCube. The scene flags pick one of three behaviours:
///   hold   (`backable`): the controlled object is on while something stands on the plate;
///   latch  (neither flag): the first press switches it on for good;
///   toggle (`onAndOff`): each press by the cube flips it, at most once per `kToggleLock` seconds.
/// While `available` is false (inside a toggle lock) presses and releases change only the plate's look.
/// The plate counts what stands on it, so a block and the cube pressing it together keep a hold plate
/// down until the last of them has left.
class cubeNoCenterButtonTop : public PlateBase {
    MARBO_COMPONENT(cubeNoCenterButtonTop)
  public:
    /// The plate releases when the cube leaves it.
    bool backable = false;
    /// Toggle mode: each press of the cube flips the controlled object.
    bool onAndOff = false;
    /// The plate may change the controlled object now; true at scene start.
    bool available = true;
    /// Seconds of game time after each toggle press before the plate accepts the next.
    static constexpr float kToggleLock = 3.f;

    void Start() override;
    /// Something arrives on the plate: it shows pressed and, when available, switches the object on.
    void EnterCube();
    /// Something leaves the plate: once nothing is left on it, it shows released and, when available,
    /// switches the object off.
    void ExitCube();
    /// How many bodies press the plate now (through EnterCube / ExitCube).
    int pressers() const { return m_pressers; }

    void OnCollisionEnter(const marbo::Collision& collision) override;
    void OnCollisionExit(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<cubeNoCenterButtonTop>& t) {
        DescribePlate(t);
        t.Field("backable", &cubeNoCenterButtonTop::backable)
            .Field("onAndOff", &cubeNoCenterButtonTop::onAndOff)
            .Field("available", &cubeNoCenterButtonTop::available)
            .Method("EnterCube", &cubeNoCenterButtonTop::EnterCube)
            .Method("ExitCube", &cubeNoCenterButtonTop::ExitCube);
    }

  private:
    void Toggle();
    void PlayerLeft();
    marbo::Coroutine setAvailable();
    int m_pressers = 0;
    SettledContact m_player;
};

}  // namespace marbo::game
