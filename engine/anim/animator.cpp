/*
 * Runs a state machine whose states play clips, driven by Step. A step moves the state's time on,
 * sends the events passed on the way, takes at most one transition and then writes the pose.
 * Setters only store parameter values, which transitions read on the next step. All of this lives
 * in one runtime record tied to the bound controller, so the methods that use parameters or states
 * first go through EnsureController or check that the binding is current.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace marbo {

MARBO_DEFINE_TYPE(Animator)

namespace {
constexpr int kMaxEventLoops = 1000;  // bounds the event walk after a huge step of a short looping clip

const char* TypeName(AnimatorParameterType t) {
    return EnumNames<AnimatorParameterType>::names[size_t(t)];
}
}  // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller).Field("updateMode", &Animator::updateMode);
    t.Field("speed", &Animator::speed).Field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

// Registers with the current animator service if there is one; otherwise the error is logged once
// per process, not once per animator.
void Animator::Awake() {
    if (AnimatorService* s = AnimatorService::Current()) {
        s->Add(*this);
        return;
    }
    static bool complained = false;
    if (!complained) {
        complained = true;
        Log::Error(
            "Animator: this engine has no animator stage (InstallAnimators was not called); animators "
            "stand still");
    }
}

// Only sets a flag; the next Step goes back to the default state. Parameter values are kept.
void Animator::OnDisable() {
    if (!keepStateOnDisable) m_rt.value.needsReset = true;
}

// Each distinct text is logged once per binding, which keeps a mistake repeated every frame from
// flooding the log. Rebinding the controller clears the set.
void Animator::Warn(const std::string& text) const {
    if (m_rt.value.warned.insert(text).second)
        Log::Warning("Animator on \"" + gameObject().name + "\": " + text);
}

// Rebinds when the controller pointer or its parameter count changes. That discards the state,
// parameter values, clip bindings and past warnings together, because their indices belong to the
// old controller.
bool Animator::EnsureController() const {
    Runtime& rt = m_rt.value;
    if (rt.bound == controller && (!controller || rt.params.size() == controller->parameters.size()))
        return controller;
    rt = Runtime{};
    rt.bound = controller;
    if (!controller) return false;
    for (const AnimatorParameter& p : controller->parameters) rt.params.push_back(p.defaultValue);
    // One empty slot per state; WritePose fills a slot when its state first needs it.
    rt.bindings.resize(controller->states.size());
    return true;
}

// Returns the parameter's index, or -1 after a warning when it is missing or is neither type `a`
// nor type `b`. Setters then do nothing and getters return false or 0.
int Animator::Parameter(std::string_view name, AnimatorParameterType a, AnimatorParameterType b) const {
    if (!EnsureController()) {
        Warn("no controller, so no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    const int i = controller->FindParameter(name);
    if (i < 0) {
        Warn("parameter \"" + std::string(name) + "\" does not exist");
        return -1;
    }
    const AnimatorParameterType type = controller->parameters[size_t(i)].type;
    if (type != a && type != b) {
        Warn("parameter \"" + std::string(name) + "\" is a " + TypeName(type) + ", not a " + TypeName(a));
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int i = Parameter(name, AnimatorParameterType::Bool, AnimatorParameterType::Bool);
    if (i >= 0) m_rt.value.params[size_t(i)] = value ? 1.f : 0.f;
}

// Triggers are accepted as well, so a caller can see whether one is still waiting to be consumed.
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
    return i >= 0 && m_rt.value.params[size_t(i)] != 0.f;
}

void Animator::SetTrigger(std::string_view name) {
    const int i = Parameter(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
    if (i >= 0) m_rt.value.params[size_t(i)] = 1.f;
}

void Animator::ResetTrigger(std::string_view name) {
    const int i = Parameter(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
    if (i >= 0) m_rt.value.params[size_t(i)] = 0.f;
}

// Parameters share one float array, so integers are exact only up to 16,777,216 in magnitude.
void Animator::SetInteger(std::string_view name, int value) {
    const int i = Parameter(name, AnimatorParameterType::Int, AnimatorParameterType::Int);
    if (i >= 0) m_rt.value.params[size_t(i)] = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(m_rt.value.params[size_t(i)]) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int i = Parameter(name, AnimatorParameterType::Float, AnimatorParameterType::Float);
    if (i >= 0) m_rt.value.params[size_t(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float, AnimatorParameterType::Float);
    return i >= 0 ? m_rt.value.params[size_t(i)] : 0.f;
}

bool Animator::HasParameter(std::string_view name) const {
    return EnsureController() && controller->FindParameter(name) >= 0;
}

// Half way into a 2 s clip, normalizedTime 0.5 starts at 1.0 s. Nothing is posed and no event is
// sent until the next Step.
bool Animator::Play(std::string_view state, float normalizedTime) {
    if (!EnsureController()) return false;
    const int i = controller->FindState(state);
    if (i < 0) {
        Warn("no state named \"" + std::string(state) + "\" to play");
        return false;
    }
    const AnimationClip* clip = controller->states[size_t(i)].clip;
    Enter(i, clip ? double(normalizedTime) * clip->Duration() : 0.0);
    // A reset still pending from OnDisable would make the next Step replace this state with the
    // default one.
    m_rt.value.needsReset = false;
    return true;
}

// A state index left from an earlier controller must not be used on the new one, so an outdated
// binding gives an empty name.
std::string_view Animator::currentStateName() const {
    const Runtime& rt = m_rt.value;
    if (!controller || rt.bound != controller || rt.state < 0) return {};
    return controller->states[size_t(rt.state)].name;
}

// Not wrapped for loops: 5 s into a 2 s clip gives 2.5. A state with no clip or a zero-length one
// counts as finished and gives 1, so exit times up to 1 pass at once.
float Animator::normalizedTime() const {
    const Runtime& rt = m_rt.value;
    if (!controller || rt.bound != controller || rt.state < 0) return 0.f;
    const AnimationClip* clip = controller->states[size_t(rt.state)].clip;
    const float duration = clip ? clip->Duration() : 0.f;
    return duration > 0.f ? static_cast<float>(rt.time / duration) : 1.f;
}

// justEntered makes the next Step send the events lying exactly at the start time, without moving
// time on.
void Animator::Enter(int state, double time) {
    Runtime& rt = m_rt.value;
    rt.state = state;
    rt.time = time;
    rt.justEntered = true;
}

// Event receivers can change or remove this animator, so each SendEvents that returns false ends
// the step before anything else is touched.
void Animator::Step(float dt) {
    if (!EnsureController() || controller->states.empty()) return;
    Runtime& rt = m_rt.value;
    if (rt.needsReset) {
        rt.needsReset = false;
        rt.state = -1;
    }
    if (rt.state < 0) {
        const int first = controller->DefaultStateIndex();
        if (first < 0) {
            Warn("no default state \"" + controller->defaultState + "\"");
            return;
        }
        Enter(first, 0);
    }
    // The first step after entering stays at the start time, so the clip's opening pose is shown
    // whatever dt is.
    if (rt.justEntered) {
        rt.justEntered = false;
        if (!SendEvents(rt.time, rt.time, true)) return;
    } else {
        const double from = rt.time;
        rt.time += double(dt) * speed * controller->states[size_t(rt.state)].speed;
        if (!SendEvents(from, rt.time, false)) return;
    }
    if (TakeTransition()) {
        // The new state's opening events are sent right here, so the flag must be cleared or the
        // next step would send them again. Clearing it first also keeps a Play made by a receiver
        // intact.
        rt.justEntered = false;
        if (!SendEvents(rt.time, rt.time, true)) return;
    }
    WritePose();
}

bool Animator::SendEvents(double from, double to, bool includeFrom) {
    Runtime& rt = m_rt.value;
    const AnimationClip* clip = controller->states[size_t(rt.state)].clip;
    // Time running backwards, from a negative speed, sends no events.
    if (!clip || clip->events.empty() || to < from) return true;
    const double length = clip->Duration();
    std::vector<std::pair<double, const AnimationEvent*>> due;
    const bool loops = clip->loop && length > 0;
    const int64_t firstLoop = loops ? static_cast<int64_t>(std::floor(from / length)) : 0;
    // Loops past the cap are skipped and their events dropped, though the state's time still moves
    // the full step.
    const int64_t lastLoop =
        loops ? std::min<int64_t>(static_cast<int64_t>(std::floor(to / length)), firstLoop + kMaxEventLoops)
              : 0;
    for (int64_t k = firstLoop; k <= lastLoop; ++k)
        for (const AnimationEvent& e : clip->events) {
            if (loops && e.time > length) continue;
            const double at = double(k) * (loops ? length : 0.0) + e.time;
            if ((includeFrom ? at >= from : at > from) && at <= to) due.push_back({at, &e});
        }
    // Events in a clip need not be in time order. The stable sort keeps those at the same time in
    // their listed order.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // The handle tells whether this animator still exists after a call; the controller and state
    // are copied to notice a switch.
    const Handle<Animator> self(this);
    const AnimatorController* playing = controller;
    const int state = rt.state;
    for (const auto& [at, e] : due) {
        int receivers = 0;
        GameObject& o = gameObject();
        // Indexes and rereads the size each time, because a receiver may add or remove components
        // and invalidate iterators.
        for (size_t i = 0; i < o.components().size(); ++i)
            if (o.components()[i]->SendMessage(e->function, e->arg)) ++receivers;
        if (receivers == 0) Warn("animation event \"" + e->function + "\" has no receiver");
        // The call may have switched this animator off, changed its controller or state, or removed it.
        if (!self || controller != playing || m_rt.value.bound != playing || m_rt.value.state != state ||
            !isActiveAndEnabled())
            return false;
    }
    return true;
}

// Every condition must hold, so an empty list passes. A condition whose parameter index is out of
// range blocks the transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    const Runtime& rt = m_rt.value;
    for (const AnimatorCondition& c : t.conditions) {
        if (c.parameterIndex < 0 || size_t(c.parameterIndex) >= rt.params.size()) return false;
        const float v = rt.params[size_t(c.parameterIndex)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0.f;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0.f;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Transitions from "Any" are tried before those of the current state, and within each pass the
// first match in list order wins.
bool Animator::TakeTransition() {
    Runtime& rt = m_rt.value;
    for (const bool fromAny : {true, false})
        for (const AnimatorTransition& t : controller->transitions) {
            if (t.toIndex < 0) continue;
            if (fromAny) {
                // Without canTransitionToSelf, an "Any" transition whose conditions stay true does
                // not restart its own target every step.
                if (t.from != "Any" || (t.toIndex == rt.state && !t.canTransitionToSelf)) continue;
            } else if (t.fromIndex < 0 || t.fromIndex != rt.state) {
                continue;
            }
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            // Triggers are consumed only by the transition actually taken; a failed attempt leaves
            // them set. ConditionsHold has already checked these indices against the parameter
            // array.
            for (const AnimatorCondition& c : t.conditions)
                if (controller->parameters[size_t(c.parameterIndex)].type == AnimatorParameterType::Trigger)
                    rt.params[size_t(c.parameterIndex)] = 0.f;
            Enter(t.toIndex, 0);
            return true;
        }
    return false;
}

// At 2.5 s, a 1 s looping clip is read at 0.5 s and a non-looping one holds at 1 s. Negative time
// is read as 0.
double Animator::ClipTime() const {
    const Runtime& rt = m_rt.value;
    const AnimationClip* clip = controller->states[size_t(rt.state)].clip;
    const double length = clip ? clip->Duration() : 0.0;
    if (length <= 0) return 0;
    const double t = std::max(0.0, rt.time);
    return clip->loop ? std::fmod(t, length) : std::min(t, length);
}

void Animator::WritePose() {
    Runtime& rt = m_rt.value;
    const AnimationClip* clip = controller->states[size_t(rt.state)].clip;
    // A state without a clip writes nothing, so the objects keep the pose they had.
    if (!clip) return;
    std::unique_ptr<ClipBinding>& binding = rt.bindings[size_t(rt.state)];
    // Binding happens once per state and is kept until the controller is rebound, so the targets
    // are not looked up again here on later steps.
    if (!binding) {
        binding = std::make_unique<ClipBinding>();
        std::vector<std::string> missing;
        binding->Bind(*clip, gameObject(), missing);
        for (const std::string& m : missing)
            Warn("clip \"" + clip->name + "\" animates missing \"" + m + "\"");
    }
    binding->Apply(static_cast<float>(ClipTime()));
}

}  // namespace marbo
