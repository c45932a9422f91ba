/*
 * Steps particle systems through whole engine frames of fixed length and checks their counts, ages
 * and states. Systems advance only with game time, so the tests reach a given moment by running
 * frames and not by waiting. A system counts as playing while its cycle runs or particles are
 * alive, which is why several tests check the count and the state separately.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/render_settings.h"
#include "engine/time/time.h"
#include "tests/support/fresh_state_test.h"

namespace marbo {
namespace {

class ParticleTest : public marbo::test::FreshStateTest {
  protected:
    ParticleTest() { RenderSettings::Reset(); }
    ~ParticleTest() override { RenderSettings::Reset(); }

    /// A burst-only system (no steady rate), as the pick-up effects are.
    ParticleSystem* MakeBurst(int count, bool playOnAwake) {
        auto* p = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
        p->playOnAwake = playOnAwake;
        p->burstCount = count;
        p->rateOverTime = 0.f;
        p->startLifetime = 0.5f;
        p->duration = 1.f;
        p->looping = false;
        return p;
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest whole number of frames; plain truncation could lose
        // one to floating-point error.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.Frame(kFrame);
    }
    Engine engine;
};

TEST_F(ParticleTest, ABurstPlaysOnceAndTheSystemStopsWhenItsLastParticleDies) {
    ParticleSystem* p = MakeBurst(12, true);
    engine.Frame(kFrame);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 12);
    // Particles live 0.5 seconds, so all are dead by now, but the cycle lasts 1 second. After the
    // next run about 1.1 seconds have passed and both conditions for stopping are met.
    Run(0.6f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isPlaying()) << "still inside its one-second cycle";
    Run(0.5f);
    EXPECT_TRUE(p->isStopped());
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleTest, RewindingToZeroAndPlayingGivesAFreshBurst) {
    ParticleSystem* p = MakeBurst(8, false);
    engine.Frame(kFrame);
    EXPECT_EQ(p->particleCount(), 0) << "not played on awake";
    p->Play();
    Run(0.2f);
    ASSERT_EQ(p->particleCount(), 8);

    // Simulating zero seconds empties the system, sets its clock to zero and leaves it paused.
    // Play then starts from time zero, where the burst fires again.
    p->Simulate(0.f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FLOAT_EQ(p->time(), 0.f);
    EXPECT_TRUE(p->isPaused());
    p->Play();
    engine.Frame(kFrame);
    EXPECT_EQ(p->particleCount(), 8);
    // Particles left from the first burst would be about 0.2 seconds old, so these small ages
    // prove that they are new.
    for (const Particle& q : p->particles()) EXPECT_LT(q.age, 2 * kFrame);
}

TEST_F(ParticleTest, PauseFreezesStopEndsEmissionClearEmpties) {
    auto* p = GameObject::Create("Stream")->AddComponent<ParticleSystem>();
    p->rateOverTime = 60.f;
    // Longer than the whole test, so no particle dies of age and the count changes only through
    // emission or Clear.
    p->startLifetime = 10.f;
    Run(0.5f);
    const int before = p->particleCount();
    EXPECT_NEAR(before, 30, 2);
    p->Pause();
    const float age = p->particles().front().age;
    Run(0.5f);
    EXPECT_EQ(p->particleCount(), before);
    EXPECT_FLOAT_EQ(p->particles().front().age, age);
    p->Play();
    Run(0.5f);
    // Half a second at 60 per second adds 30 to the earlier 30; the paused half second adds none.
    EXPECT_NEAR(p->particleCount(), 60, 3);

    p->Stop();
    const int stopped = p->particleCount();
    Run(0.5f);
    EXPECT_EQ(p->particleCount(), stopped) << "live particles stay, no new ones";
    // Stopping ends only the emission. The system goes on playing while particles live, so it
    // takes Clear and one more frame to reach the stopped state.
    EXPECT_TRUE(p->isPlaying());
    EXPECT_FALSE(p->isEmitting());
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0);
    engine.Frame(kFrame);
    EXPECT_TRUE(p->isStopped());
}

TEST_F(ParticleTest, GameTimeDrivesItAndTheGamesRandomDrawsStayUntouched) {
    Random::InitState(7);
    const int expected[3] = {Random::Range(0, 1000), Random::Range(0, 1000), Random::Range(0, 1000)};
    // Seeding again with 7 restarts the same sequence. If the particles drew from the game's
    // generator, the draws at the end would no longer match.
    Random::InitState(7);
    auto* p = GameObject::Create("Stream")->AddComponent<ParticleSystem>();
    p->rateOverTime = 60.f;
    // Frames still run at time scale zero, but they advance no game time.
    Time::SetTimeScale(0.f);
    Run(0.5f);
    EXPECT_EQ(p->particleCount(), 0) << "a stopped clock stops the emitter";
    Time::SetTimeScale(1.f);
    Run(0.5f);
    EXPECT_GT(p->particleCount(), 20);
    for (int e : expected) EXPECT_EQ(Random::Range(0, 1000), e);
}

TEST_F(ParticleTest, PlayReachesChildSystemsAndQualityCapsTheBudget) {
    ParticleSystem* parent = MakeBurst(100, false);
    ParticleSystem* child = MakeBurst(100, false);
    child->transform().SetParent(&parent->transform());
    // A quarter of the 100 allowed leaves 25, which cuts each burst of 100.
    parent->maxParticles = child->maxParticles = 100;
    RenderSettings::SetQualitySource([] {
        RenderQuality q;
        q.particleFraction = 0.25f;
        return q;
    });
    parent->Play();
    engine.Frame(kFrame);
    EXPECT_EQ(parent->particleCount(), 25);
    EXPECT_EQ(child->particleCount(), 25);
    // The first argument leaves the children out, while Play above reached them by default.
    parent->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 25) << "without children only the parent stops";
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
    ParticleSystem* p = MakeBurst(5, true);
    p->simulationSpace = ParticleSimulationSpace::World;
    // With no speed and no radius, each particle starts exactly at the emitter and stays there, so
    // any later offset would come from the emitter's move.
    p->startSpeed = 0.f;
    p->shapeRadius = 0.f;
    p->transform().SetPosition({4, 5, 6});
    engine.Frame(kFrame);
    p->transform().SetPosition({0, 0, 0});
    engine.Frame(kFrame);
    for (const Particle& q : p->particles())
        EXPECT_NEAR(glm::distance(q.position, Vec3(4, 5, 6)), 0.f, 1e-4f);
}

}  // namespace
}  // namespace marbo
