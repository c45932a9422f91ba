#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_builder.h"

namespace marbo {

/// Where new particles start: anywhere on a sphere's surface going outwards, or from a disc going out
/// along the object's forward axis within a cone.
enum class ParticleShape { Sphere, Cone };
/// Local particles move with their object; world particles stay where they were emitted.
enum class ParticleSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

}  // namespace marbo

MARBO_ENUM(marbo::ParticleShape, "Sphere", "Cone");
MARBO_ENUM(marbo::ParticleSimulationSpace, "Local", "World");

namespace marbo {

/// One live particle. Position and velocity are in the system's simulation space.
struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    float age = 0.f;
    float lifetime = 1.f;
    float size = 1.f;
    Color color;
};

/// A cheap CPU particle emitter, simulated in game time (it stands still while the time scale is 0)
/// and drawn as soft round billboards, all systems of a frame in one instanced call. It keeps its own
/// random generator, so particles never disturb the game's random draws. Works without a renderer.
class ParticleSystem : public Component {
    MARBO_COMPONENT(ParticleSystem)
  public:
    /// Seconds of one emission cycle.
    float duration = 5.f;
    bool looping = true;
    /// Starts playing whenever the object becomes active (at its next frame step).
    bool playOnAwake = true;
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    Color startColor{1, 1, 1, 1};
    /// Multiplies a gravity of 9.81 units per second squared, downwards in world space.
    float gravityModifier = 0.f;
    /// Particles per second while emitting.
    float rateOverTime = 10.f;
    /// Particles emitted at once at the start of every cycle.
    int burstCount = 0;
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.f;
    /// Cone half-angle in degrees.
    float shapeAngle = 25.f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    /// Size at the end of a particle's life, as a fraction of its start size.
    float endSizeFactor = 1.f;
    /// Fades a particle's alpha to 0 over its life.
    bool fadeOut = false;
    /// Adds light (glow) instead of covering what is behind.
    bool additive = true;
    /// 0 picks a seed of its own.
    int randomSeed = 0;

    /// Plays from where it stands (from 0 after Stop or Simulate); with children, their systems too.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Runs `seconds` of simulation at once and pauses; with `restart` it first rewinds to time 0 and
    /// clears, so Simulate(0) leaves a clean system at time 0 ready to Play.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    /// Emits `count` particles now.
    void Emit(int count);

    /// True from Play until it has stopped emitting and its last particle has died (false while paused).
    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    bool isStopped() const { return m_state == State::Stopped; }
    bool isEmitting() const { return m_state == State::Playing && m_emitting; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    /// Seconds into the current cycle.
    float time() const { return m_time; }
    const std::vector<Particle>& particles() const { return m_particles; }

    /// Advances the simulation by `dt` seconds when playing (the per-frame step uses the game's frame time).
    void Advance(float dt);

    void OnEnable() override;
    void Update() override;

    static void Describe(TypeBuilder<ParticleSystem>& t);

  private:
    enum class State { Stopped, Playing, Paused };
    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn&& fn);
    void Step(float dt);
    void Spawn();
    float Uniform(float lo, float hi);
    int Budget() const;

    /// A generator of the system's own; a copied system seeds a fresh one.
    struct OwnRandom {
        OwnRandom();
        OwnRandom(const OwnRandom&) : OwnRandom() {}
        OwnRandom& operator=(const OwnRandom&) { return *this; }
        std::minstd_rand engine;
        bool seeded = false;
    };

    std::vector<Particle> m_particles;
    OwnRandom m_rng;
    State m_state = State::Stopped;
    bool m_emitting = false;
    float m_time = 0.f;
    float m_emitCarry = 0.f;
    bool m_burstPending = false;
    bool m_playOnEnablePending = false;
};

}  // namespace marbo
