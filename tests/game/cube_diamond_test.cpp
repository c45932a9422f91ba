/*
 * Plays a diamond pickup with real physics: swipes hop the cube onto the diamond's tile and off
 * again, and the tests check the count, sounds, particles, glow and which objects remain. SetUp
 * only stores a builder in `extraObjects`; the base class runs it at the end of each level build,
 * so the diamond exists after Load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "game/mechanics/diamond.h"
#include "tests/game/cube_fixture.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::testing;

namespace {

// Differs from the blue the pickup sets, so the tests can tell whether the old colour came back.
const Color kGlow{1, 0.9f, 0.5f, 1};

// A diamond on the tile (-1, 0):
//   "Diamond"  trigger box 0.4 wide, 0.3 above the tile top; `diamond`
//     "Shape"  tag "Diamond", the visible gem
//     "Voice"  AudioSource, the pickup voice
//     "Burst"  ParticleSystem, not playing until the pickup
// and a point light "Glow" on the cube.
class CubeDiamondTest : public CubeFixture {
  protected:
    void SetUp() override {
        CubeFixture::SetUp();
        extraObjects = [this] {
            GameObject* light = GameObject::Create("Glow");
            // `player` is already set here because the extra objects are built after the cube. As
            // a child of the cube the light is found by GlowColor.
            light->transform().SetParent(&player.Get()->transform(), false);
            light->AddComponent<Light>()->color = kGlow;

            GameObject* gem = GameObject::Create("Diamond");
            // The centre is at 0.1 + 0.2 = 0.3, so the 0.4 box spans heights 0.1 to 0.5. A cube
            // standing on the tile reaches 0.2 and overlaps it.
            gem->transform().localPosition = {-1, RestHeight(0) + 0.2f, 0};
            BoxCollider* volume = gem->AddComponent<BoxCollider>();
            volume->isTrigger = true;
            volume->size = {0.4f, 0.4f, 0.4f};
            diamond* d = gem->AddComponent<diamond>();
            // Either clip may be played for a pickup, so PickupSounds adds up both.
            d->destroySounds = {MakeClip("pick0"), MakeClip("pick1")};
            GameObject* shape = GameObject::Create("Shape");
            // The tag sits on the shape, not the root, so a search by tag can come back empty
            // while the diamond object still exists.
            shape->tag = "Diamond";
            shape->transform().SetParent(&gem->transform(), false);
            d->diamondShape = shape;
            GameObject* voice = GameObject::Create("Voice");
            voice->transform().SetParent(&gem->transform(), false);
            voice->AddComponent<AudioSource>()->playOnAwake = false;
            GameObject* burst = GameObject::Create("Burst");
            burst->transform().SetParent(&gem->transform(), false);
            ParticleSystem* particles = burst->AddComponent<ParticleSystem>();
            particles->playOnAwake = false;
            particles->looping = false;
            d->destroyParticle = burst;
            gemObject = gem;
            voiceObject = voice;
            burstObject = burst;
        };
    }

    int Collected() const { return LevelStates::Instance->NumberOfCollectedDiamond(); }
    int PickupSounds() const { return audio->PlayCount("pick0") + audio->PlayCount("pick1"); }
    Color GlowColor() const { return cube()->GetComponentInChildren<Light>()->color; }
    int CollectedLines() const {
        const auto& lines = Log::Captured();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const LogLine& l) {
            return l.level == LogLevel::Info && l.text == "one Diamond Collected";
        }));
    }

    Handle<GameObject> gemObject, voiceObject, burstObject;
};

TEST_F(CubeDiamondTest, TheCubeCollectsItOnceAndRemovesItWhenLeaving) {
    Load();
    ASSERT_EQ(GameObject::FindGameObjectsWithTag("Diamond").size(), 1u);
    SwipeBy({100, 100});  // onto the diamond's tile
    Seconds(1.f);
    EXPECT_EQ(Collected(), 1);
    EXPECT_EQ(CollectedLines(), 1);
    EXPECT_EQ(PickupSounds(), 1);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Diamond").empty());
    EXPECT_TRUE(burstObject.Get()->GetComponent<ParticleSystem>()->isPlaying());
    // Both have left the diamond's hierarchy; as its children they would be destroyed with it.
    EXPECT_EQ(burstObject.Get()->transform().parent(), nullptr);
    EXPECT_EQ(voiceObject.Get()->transform().parent(), nullptr);
    EXPECT_EQ(GlowColor(), (Color{0, 0, 1, 1}));
    ASSERT_TRUE(gemObject.Get()) << "stays while the cube is on it";

    SwipeBy({-100, -100});  // back off it
    Seconds(1.f);
    EXPECT_FALSE(gemObject.Get());
    EXPECT_EQ(GlowColor(), kGlow);
    EXPECT_EQ(Collected(), 1);
    EXPECT_TRUE(burstObject.Get()) << "the burst stays in the scene";
    EXPECT_TRUE(voiceObject.Get()) << "the voice outlives the diamond";
    // About 2 s have passed since the first swipe at the checks above and about 3.5 s after this
    // wait, which puts the voice's 3 s limit in between.
    Seconds(1.5f);
    EXPECT_FALSE(voiceObject.Get()) << "the voice lives 3 s after the pickup";
}

TEST_F(CubeDiamondTest, OtherBodiesNeitherCollectNorRemoveIt) {
    // Copied by value because `extraObjects` is replaced next; a call through the member would
    // make the new builder call itself without end.
    const auto build = extraObjects;
    extraObjects = [build] {
        build();
        GameObject* crate = GameObject::Create("Crate");
        // Straight above the diamond, so the crate drops through the trigger and comes to rest
        // inside it.
        crate->transform().localPosition = {-1, 1.5f, 0};
        crate->transform().localScale = {0.3f, 0.3f, 0.3f};
        crate->AddComponent<Rigidbody>();
        crate->AddComponent<BoxCollider>();
    };
    Load();
    Seconds(1.f);
    // Makes sure the crate really reached the trigger; otherwise the checks below would pass
    // without any contact.
    ASSERT_LT(GameObject::Find("Crate")->transform().position().y, RestHeight(0) + 0.3f) << "fell through";
    EXPECT_EQ(Collected(), 0);
    EXPECT_EQ(PickupSounds(), 0);
    EXPECT_TRUE(gemObject.Get());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Diamond").size(), 1u);
}

}  // namespace
