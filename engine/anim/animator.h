#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_binding.h"
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo {

/// Which clock an animator plays on: game time (stands still while the time scale is 0) or real time.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// Plays an AnimatorController on its object: named parameters set by game code choose states, and each
/// state's clip writes poses, active flags and colours into the object's tree. Steps in the animator stage.
/// Switched off, it stands still; switched on again it restarts from the default state (parameters keep
/// their values) unless `keepStateOnDisable`.
///
/// A step: the state's time advances, events passed on the way are sent, then the first transition whose
/// conditions hold is taken (transitions from any state first, then the state's own, in data order; one per
/// step; triggers it used are cleared), and the state's clip is written at its time. A state entered in a
/// step is written at time 0 and advances from the next step on.
class Animator : public Component {
    MARBO_COMPONENT(Animator)
  public:
    const AnimatorController* controller = nullptr;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Multiplies the playing speed of every state.
    float speed = 1;
    bool keepStateOnDisable = false;

    static void Describe(TypeBuilder<Animator>& t);

    /// Parameters by name. A name the controller does not have, or of another type, logs a warning and is
    /// ignored; getters then read false / 0.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Switches to a state by name at once, at a fraction of its clip; false when there is no such state.
    bool Play(std::string_view state, float normalizedTime = 0);
    /// The current state's name (empty before the first step).
    std::string_view currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    /// Seconds played in the current state, and that as a fraction of its clip (may exceed 1).
    float stateTime() const { return static_cast<float>(m_rt.value.time); }
    float normalizedTime() const;

    /// Advances by `dt` seconds of the animator's clock; the animator stage calls it.
    void Step(float dt);

    void Awake() override;
    void OnDisable() override;

  private:
    // Run-time state; a copy of the component (a template copy) starts afresh and binds its own objects.
    struct Runtime {
        const AnimatorController* bound = nullptr;
        std::vector<float> params;
        int state = -1;
        double time = 0;
        bool justEntered = false;
        bool needsReset = false;
        std::vector<std::unique_ptr<ClipBinding>> bindings;  // by state, made when first played
        std::set<std::string> warned;
    };
    struct FreshRuntime {
        Runtime value;
        FreshRuntime() = default;
        FreshRuntime(const FreshRuntime&) {}
        FreshRuntime& operator=(const FreshRuntime&) {
            value = Runtime{};
            return *this;
        }
    };

    bool EnsureController() const;
    int Parameter(std::string_view name, AnimatorParameterType a, AnimatorParameterType b) const;
    void Warn(const std::string& text) const;
    void Enter(int state, double time);
    /// Sends events of the current state's clip between `from` and `to` (seconds, unwrapped); false when an
    /// event changed the animator so that this step must stop.
    bool SendEvents(double from, double to, bool includeFrom);
    bool TakeTransition();
    bool ConditionsHold(const AnimatorTransition& t) const;
    double ClipTime() const;
    void WritePose();

    mutable FreshRuntime m_rt;
};

}  // namespace marbo

MARBO_ENUM(marbo::AnimatorUpdateMode, "Normal", "UnscaledTime");
