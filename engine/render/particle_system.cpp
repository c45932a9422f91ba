/*
 * Emits, moves and retires particles on the CPU, each system owning its particle list, cycle clock
 * and random generator. Play, Pause, Stop and Simulate only switch state and flags, while Step
 * does the work: it ages and moves live particles, then emits the burst and the steady flow
 * through Emit and Spawn. Update reaches Step through Advance once a frame, and Simulate calls it
 * directly in short slices. The quality setting's particle fraction scales both the emission and
 * the cap on live particles.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/render_settings.h"
#include "engine/time/time.h"

namespace marbo {

MARBO_DEFINE_TYPE(ParticleSystem)

namespace {
// Steps a shared counter so that systems built one after another draw different sequences. It
// starts from a constant, so building systems in the same order gives the same seeds on every run.
// The low bit is set only in the returned value, which keeps the seed from being 0.
std::uint32_t NextAutoSeed() {
    static std::uint32_t counter = 0x5eed;
    counter = counter * 1103515245u + 12345u;
    return counter | 1u;
}
constexpr float kGravity = 9.81f;
// Long jumps (Simulate) are split so emission and gravity stay smooth.
constexpr float kMaxStep = 1.f / 30.f;
}  // namespace

ParticleSystem::OwnRandom::OwnRandom() : engine(NextAutoSeed()) {}

// Lists the settings only; live particles, the clock and the play state are runtime data and stay
// out of the description.
void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("additive", &ParticleSystem::additive)
        .Field("randomSeed", &ParticleSystem::randomSeed);
}

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        p.m_playOnEnablePending = false;
        // A system that was stopped but still has particles out is Playing without emitting, so it
        // passes this test and starts a new cycle around them.
        if (p.m_state == State::Playing && p.m_emitting) return;
        // A system paused in mid-emission skips the rewind and resumes at its old time, with its
        // fractional carry and any pending burst intact.
        if (p.m_state == State::Stopped || !p.m_emitting) {
            p.m_time = 0.f;
            p.m_emitCarry = 0.f;
            p.m_burstPending = true;
        }
        // The fixed seed is applied on the first Play only; later plays carry on the same random
        // sequence instead of repeating it.
        if (!p.m_rng.seeded && p.randomSeed != 0)
            p.m_rng.engine.seed(static_cast<std::uint32_t>(p.randomSeed));
        p.m_rng.seeded = true;
        p.m_state = State::Playing;
        p.m_emitting = true;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        if (p.m_state == State::Playing) p.m_state = State::Paused;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
        // Drops a start still waiting from OnEnable, so playOnAwake cannot undo an explicit Stop
        // at the next Update.
        p.m_playOnEnablePending = false;
        p.m_emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.m_particles.clear();
        // Particles already out live their lives; the system counts as playing until the last one dies.
        if (p.m_particles.empty()) p.m_state = State::Stopped;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    // Touches neither the clock nor the state, so an emitting system simply fills up again.
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.m_particles.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForSelfAndChildren(withChildren, [seconds, restart](ParticleSystem& p) {
        if (restart) {
            p.m_particles.clear();
            p.m_time = 0.f;
            p.m_emitCarry = 0.f;
            p.m_burstPending = true;
            p.m_emitting = true;
        }
        p.m_state = State::Playing;
        // Cuts the time into slices of at most 1/30 s: 0.05 s runs as one step of about 0.033 and
        // one of about 0.017.
        for (float left = std::max(seconds, 0.f); left > 0.f; left -= kMaxStep)
            p.Step(std::min(left, kMaxStep));
        // Step may have ended the system during the run, and a Stopped system must not turn into a
        // Paused one.
        if (p.m_state == State::Playing) p.m_state = State::Paused;
    });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::OnEnable() {
    // Decided at the next frame step, so settings made right after AddComponent count.
    m_playOnEnablePending = true;
}

void ParticleSystem::Update() {
    if (m_playOnEnablePending) {
        m_playOnEnablePending = false;
        // Starts this system alone, because each system keeps its own pending flag. The Advance
        // below then runs in the same frame, so the first burst does not wait for another one.
        if (playOnAwake && m_state == State::Stopped) Play(false);
    }
    Advance(Time::deltaTime());
}

void ParticleSystem::Advance(float dt) {
    if (m_state != State::Playing || dt <= 0.f) return;
    Step(dt);
}

// The cap on live particles: 1000 at a fraction of 0.5 gives 500, and a small positive cap that
// rounds to 0 is raised to 1. Spawn asks again for every particle, so lowering the quality blocks
// new ones without removing those alive.
int ParticleSystem::Budget() const {
    const float f = RenderSettings::quality().particleFraction;
    if (f <= 0.f || maxParticles <= 0) return 0;
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(maxParticles) * f)));
}

float ParticleSystem::Uniform(float lo, float hi) {
    return lo + (hi - lo) * std::uniform_real_distribution<float>(0.f, 1.f)(m_rng.engine);
}

void ParticleSystem::Spawn() {
    // A particle over the cap is dropped, not kept for later.
    if (static_cast<int>(m_particles.size()) >= Budget()) return;
    Vec3 pos, dir;
    if (shape == ParticleShape::Sphere) {
        // A uniform height plus a uniform angle spreads points evenly over a sphere's surface,
        // without crowding at the poles.
        const float z = Uniform(-1.f, 1.f), a = Uniform(0.f, 6.2831853f), r = std::sqrt(1.f - z * z);
        dir = {r * std::cos(a), r * std::sin(a), z};
        pos = dir * shapeRadius;
    } else {
        // The square root keeps the disc evenly filled: a draw of 0.25 gives radius 0.5, and a
        // quarter of the disc's area lies inside that radius.
        const float a = Uniform(0.f, 6.2831853f), r = std::sqrt(Uniform(0.f, 1.f));
        const Vec2 disc(r * std::cos(a), r * std::sin(a));
        pos = {disc.x * shapeRadius, disc.y * shapeRadius, 0.f};
        // The tilt grows from 0 at the centre to the full angle at the rim: at 45 degrees the
        // tangent is 1, so rim point (1, 0) heads along (1, 0, 1). The clamp stays below 90
        // degrees, where the tangent has no finite value.
        const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.f, 89.f)));
        dir = glm::normalize(Vec3(disc.x * spread, disc.y * spread, 1.f));
    }
    Particle p;
    p.velocity = dir * startSpeed;
    p.position = pos;
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform().TransformPoint(pos);
        // Velocity is only rotated, so its length remains startSpeed.
        p.velocity = transform().rotation() * p.velocity;
    }
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    m_particles.push_back(p);
}

void ParticleSystem::Step(float dt) {
    // Age and move what is alive.
    const Vec3 gravityWorld(0.f, -kGravity * gravityModifier, 0.f);
    // Local particles live in the object's axes, so world-down is turned into those axes each step
    // and they still fall downwards when the object is tilted.
    const Vec3 gravity = simulationSpace == ParticleSimulationSpace::World
                             ? gravityWorld
                             : glm::inverse(transform().rotation()) * gravityWorld;
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Fills the gap with the last particle, which makes removal cheap but does not keep
            // the list's order. The index stays put so the moved particle is updated too.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        // Velocity changes before position, so this step's gravity already affects this step's
        // movement.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (m_emitting) {
        if (m_burstPending) {
            m_burstPending = false;
            // The fraction is capped at 1 here, so higher quality never enlarges a burst; 30 at
            // 0.5 gives 15.
            Emit(static_cast<int>(std::lround(static_cast<float>(burstCount) *
                                              std::min(1.f, RenderSettings::quality().particleFraction))));
        }
        // Carries the fraction of a particle between steps: at 10 per second and 0.03 s steps the
        // carry runs 0.3, 0.6, 0.9, 1.2, so the fourth step emits one and keeps 0.2.
        m_emitCarry += rateOverTime * RenderSettings::quality().particleFraction * dt;
        const int n = static_cast<int>(m_emitCarry);
        m_emitCarry -= static_cast<float>(n);
        Emit(n);
        m_time += dt;
        if (m_time >= duration) {
            if (looping && duration > 0.f) {
                // Keeps the overshoot so cycles do not drift: 5.1 s of a 5 s cycle continues at
                // 0.1. The new cycle's burst goes out in the next step.
                m_time = std::fmod(m_time, duration);
                m_burstPending = true;
            } else {
                m_time = duration;
                m_emitting = false;
            }
        }
    }
    // Checked after emission, so a system whose last particle died this step plays on if it has
    // just emitted new ones.
    if (!m_emitting && m_particles.empty()) m_state = State::Stopped;
}

}  // namespace marbo
