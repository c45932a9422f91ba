#include "game/mechanics/cube_loop_trap.h"

#include "engine/time/time.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(CubeLoopTrap)

void CubeLoopTrap::Start() {
    animator = GetComponent<Animator>();
    if (enabel) StartCoroutine(Loop());
}

void CubeLoopTrap::StartTrapLoop() {
    enabel = true;
    StartCoroutine(Loop());
}

Coroutine CubeLoopTrap::Loop() {
    // Each phase ends at a point fixed from the loop's start rather than a wait after the frame that ended
    // the last one, so the rhythm does not drift with the frame time and a timed path stays timed.
    double due = Time::timeAsDouble() + startTime;
    auto until = [](double at) { return WaitForSeconds{static_cast<float>(at - Time::timeAsDouble())}; };
    if (startTime > 0) co_await until(due);
    while (enabel) {
        if (Animator* a = animator.Get()) a->SetBool("trapOn", true);
        due += deltaTime;
        co_await until(due);
        if (Animator* a = animator.Get()) a->SetBool("trapOn", false);
        due += deltaTime;
        co_await until(due);
    }
}

}  // namespace marbo::game
