/*
 * Checks what happens between asking for an object's destruction and its actual end. A request
 * only queues the target, which stays reachable through handles and lookups until the frame
 * closes, or, for a delayed request, until game time passes its due point. The tests hold handles,
 * since raw pointers dangle after that, run frames, and compare the log drained by TakeSteps with
 * an expected string. Clearing the log first keeps set-up steps out of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/core/recorder.h"

namespace marbo::test {
namespace {

TEST_F(CoreTest, DestroyedObjectAnswersUntilTheEndOfTheFrame) {
    Recorder* r = MakeRecorded("Doomed");
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&r->transform());
    Recorder* onChild = child->AddComponent<Recorder>();
    const Handle<GameObject> obj(&r->gameObject());
    const Handle<GameObject> childObj(child);
    const Handle<Recorder> comp(onChild);
    Frames(1);
    Steps().clear();

    // Destroyed from an Update: the rest of the frame still sees it.
    Recorder* killer = MakeRecorded("Killer");
    // Keeps Killer's Update and LateUpdate out of the log; its Start still appears in the expected
    // string.
    killer->recordFirstFrameSteps = false;
    bool seenInLateUpdate = false;
    killer->on["Update"] = [&](Recorder&) { GameObject::Destroy(obj.Get()); };
    killer->on["LateUpdate"] = [&](Recorder&) {
        seenInLateUpdate = obj && GameObject::Find("Doomed") && comp;
        killer->on.clear();
    };
    Steps().clear();
    Frames(1);
    EXPECT_TRUE(seenInLateUpdate);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(childObj) << "children go with their parent";
    EXPECT_FALSE(comp);
    EXPECT_FALSE(GameObject::Find("Doomed"));
    // The child is taken down completely before its parent.
    EXPECT_EQ(TakeSteps(), "Killer.Start Child.OnDisable Child.OnDestroy Doomed.OnDisable Doomed.OnDestroy");
}

TEST_F(CoreTest, DestroyingAComponentLeavesItsObject) {
    Recorder* r = MakeRecorded("Host");
    const Handle<Recorder> h(r);
    Frames(1);
    Steps().clear();
    GameObject::Destroy(r);
    // The second request falls in the same frame, while r is still valid, and must not lead to a
    // second pair of steps.
    GameObject::Destroy(r);
    EXPECT_EQ(r->gameObject().GetComponent<Recorder>(), r);
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(TakeSteps(), "Host.OnDisable Host.OnDestroy") << "once, however often it was asked for";
    GameObject* host = GameObject::Find("Host");
    ASSERT_TRUE(host);
    EXPECT_EQ(host->GetComponent<Recorder>(), nullptr);
}

TEST_F(CoreTest, DelayedDestroyCountsGameTimeAndFreezesAtScaleZero) {
    const Handle<GameObject> h(&MakeRecorded("Later")->gameObject());
    GameObject::Destroy(h.Get(), 0.26f);  // due at 0.26 s; frame n ends at n/60 s
    // Frame 15 ends at 15/60 = 0.25 s, just before the due time; frame 16 ends at about 0.267 s
    // and goes past it.
    Frames(15);
    EXPECT_TRUE(h);
    Time::SetTimeScale(0);
    Frames(100);
    EXPECT_TRUE(h) << "game time stands still";
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_FALSE(h);
}

TEST_F(CoreTest, DelayedDestroyOfAnObjectGoneWithItsSceneDoesNothing) {
    engine.RegisterScene("A", [](Scene&, std::string&) { return MakeRecorded("Old") != nullptr; });
    engine.RegisterScene("B", [](Scene&, std::string&) { return MakeRecorded("New") != nullptr; });
    engine.LoadSceneNow("A");
    GameObject::Destroy(GameObject::Find("Old"), 0.1f);
    engine.LoadSceneNow("B");
    Steps().clear();
    // Twenty frames last about 0.33 s, so the 0.1 s request falls due after Old has gone and must
    // leave New alone.
    Frames(20);
    EXPECT_TRUE(GameObject::Find("New"));
    EXPECT_EQ(TakeSteps(), "New.Start New.Update New.LateUpdate");
}

// Destroy inside Awake only queues the copy, so OnEnable still follows; the frame then ends and
// takes the copy before its Start would come.
TEST_F(CoreTest, CopyDestroyedInItsAwakeNeverStarts) {
    Prefab prefab;
    GameObject* t = prefab.CreateObject("Self-destructing");
    t->AddComponent<Recorder>()->on["Awake"] = [](Recorder& self) {
        GameObject::Destroy(&self.gameObject());
    };
    Recorder* spawner = MakeRecorded("Spawner");
    spawner->recordFirstFrameSteps = false;
    spawner->on["Update"] = [&](Recorder& self) {
        // The counter already includes the running Update, so one copy is made however many frames
        // follow.
        if (self.updates == 1) GameObject::Instantiate(*prefab.root());
    };
    Steps().clear();
    Frames(3);
    EXPECT_EQ(TakeSteps(),
              "Spawner.Start Self-destructing.Awake Self-destructing.OnEnable Self-destructing.OnDisable "
              "Self-destructing.OnDestroy");
}

TEST_F(CoreTest, TemplateObjectsCannotBeDestroyed) {
    Prefab prefab;
    GameObject* root = prefab.CreateObject("Root");
    prefab.CreateObject("Child")->transform().SetParent(&root->transform(), false);
    root->AddComponent<Recorder>();
    GameObject::Destroy(root);
    GameObject::Destroy(root->GetComponent<Recorder>());
    // Gives a wrongly queued request the chance to take effect before the template is checked.
    Frames(1);
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "Destroying assets is not permitted to avoid data loss ('Root')"));
    ASSERT_EQ(root->transform().childCount(), 1);
    GameObject* copy = GameObject::Instantiate(*root);
    EXPECT_EQ(copy->transform().childCount(), 1);
    EXPECT_TRUE(copy->GetComponent<Recorder>());
}

TEST_F(CoreTest, HandleToAFreedSlotDoesNotReachItsNewOccupant) {
    GameObject* first = GameObject::Create("First");
    const Handle<GameObject> old(first);
    GameObject::Destroy(first);
    Frames(1);
    GameObject* second = GameObject::Create("Second");
    // An assertion, because without slot reuse the checks below would prove nothing: the two
    // handles must share an index and still differ.
    ASSERT_EQ(second->HandleId().index, old.Id().index) << "the slot is reused";
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_FALSE(old == Handle<GameObject>(second));
    EXPECT_EQ(Handle<GameObject>(second).Get(), second);
    EXPECT_EQ(Handle<GameObject>().Get(), nullptr);
    EXPECT_EQ(Handle<GameObject>(nullptr).Get(), nullptr);
}

TEST_F(CoreTest, ComponentHandleConvertsToItsBase) {
    Recorder* r = MakeRecorded("R");
    const Handle<Component> base = Handle<Recorder>(r);
    EXPECT_EQ(base.Get(), r);
    GameObject::Destroy(&r->gameObject());
    Frames(1);
    EXPECT_FALSE(base);
}

}  // namespace
}  // namespace marbo::test
