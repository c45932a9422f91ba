/*
 * Exercises events that hold two kinds of listener: persistent entries, which name an operation on
 * a component through a handle, and callables added at run time, with or without an owner. Invoke
 * runs the persistent ones first, then the others in the order added, and passes over those whose
 * component is gone. The shared step log shows who ran and with which argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/core/recorder.h"

namespace marbo::test {
namespace {

TEST_F(CoreTest, ListenersRunInOrderSceneBoundFirstAndDeadOwnersAreSkipped) {
    Recorder* bound = MakeRecorded("Bound");
    Recorder* owner = MakeRecorded("Owner");
    Event e;
    e.AddListener([] { Steps().push_back("free1"); });
    e.AddListener(owner, [] { Steps().push_back("owned"); });
    e.AddListener([] { Steps().push_back("free2"); });
    // Added last but called first; the 7 is a constant stored with the entry.
    e.persistent.push_back({Handle<Component>(bound), "Hit", MethodArg(7)});
    Steps().clear();
    e.Invoke();
    EXPECT_EQ(TakeSteps(), "Bound.Hit(7) free1 owned free2");

    GameObject::Destroy(&owner->gameObject());
    GameObject::Destroy(&bound->gameObject());
    e.Invoke();
    EXPECT_EQ(TakeSteps(), "Bound.Hit(7) free1 owned free2")
        << "owners still live until the end of the frame";
    Frames(1);
    Steps().clear();
    e.Invoke();
    EXPECT_EQ(TakeSteps(), "free1 free2");
}

TEST_F(CoreTest, ListenerAddedWhileInvokingWaitsForTheNextInvoke) {
    Event e;
    e.AddListener([&e] {
        Steps().push_back("first");
        e.AddListener([] { Steps().push_back("added"); });
    });
    e.Invoke();
    EXPECT_EQ(TakeSteps(), "first");
    // By the end of this call the inner listener is in the list twice, but only the one added by
    // the first Invoke has run.
    e.Invoke();
    EXPECT_EQ(TakeSteps(), "first added");
    e.RemoveAllListeners();
    e.Invoke();
    EXPECT_EQ(TakeSteps(), "");
}

TEST_F(CoreTest, ValueListenersGetTheValueAndBoundCallsWithoutConstantToo) {
    Recorder* bound = MakeRecorded("Bound");
    EventT<int> e;
    // With no stored argument the entry receives the invoked 5; the next one keeps its constant 1.
    e.persistent.push_back({Handle<Component>(bound), "Hit", {}});
    e.persistent.push_back({Handle<Component>(bound), "Hit", MethodArg(1)});
    e.AddListener(bound, [](int v) { Steps().push_back("got " + std::to_string(v)); });
    Steps().clear();
    e.Invoke(5);
    EXPECT_EQ(TakeSteps(), "Bound.Hit(5) Bound.Hit(1) got 5");
}

TEST_F(CoreTest, CopiedListKeepsOnlySceneBoundListeners) {
    Recorder* r = MakeRecorded("R");
    r->onChange.persistent.push_back({Handle<Component>(r), "Hit", MethodArg(3)});
    r->onChange.AddListener([] { Steps().push_back("runtime"); });
    GameObject* copy = GameObject::Instantiate(r->gameObject());
    // The copy would otherwise log under the original's name, hiding which of the two was called.
    copy->name = "Copy";
    Steps().clear();
    copy->GetComponent<Recorder>()->onChange.Invoke();
    EXPECT_EQ(TakeSteps(), "Copy.Hit(3)")
        << "the bound call points at the copy, run-time listeners stay behind";
}

TEST_F(CoreTest, UnknownBoundOperationWarns) {
    Recorder* r = MakeRecorded("R");
    Event e;
    e.persistent.push_back({Handle<Component>(r), "Missing", {}});
    e.Invoke();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "No operation 'Missing' on Recorder"));
}

TEST_F(CoreTest, SendMessageCallsADeclaredOperation) {
    Recorder* r = MakeRecorded("R");
    Steps().clear();
    EXPECT_TRUE(r->SendMessage("Hit", MethodArg(4)));
    // The float is cut to a whole number, so 2.9 arrives as 2, not 3.
    EXPECT_TRUE(r->SendMessage("Hit", MethodArg(2.9f)));
    EXPECT_FALSE(r->SendMessage("Jump"));
    EXPECT_EQ(TakeSteps(), "R.Hit(4) R.Hit(2)");
}

}  // namespace
}  // namespace marbo::test
