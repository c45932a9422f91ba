/*
 * Pins down the order in which components receive their life-cycle steps, from Awake to OnDestroy,
 * and how activity, scene changes, execution order and copying affect it. Recorders write to a
 * shared log, which TakeSteps returns and empties; Update and LateUpdate show up there only for a
 * recorder's first frame, later ones through counters. One small tree is built by several routes
 * and put through the same parameterised test, to show that the route makes no difference. The
 * last test runs its own engine to check the order of shutdown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/asset.h"
#include "tests/unit/core/recorder.h"

namespace marbo::test {
namespace {

/// P with a child C; C carries an enabled recorder and a switched-off one labelled "C2".
GameObject* BuildTree(const std::function<GameObject*(std::string)>& make, bool rootActive) {
    GameObject* p = make("P");
    // Must come before the recorders are added: on an active object they would get Awake at once,
    // and the inactive cases expect none.
    if (!rootActive) p->SetActive(false);
    GameObject* c = make("C");
    c->transform().SetParent(&p->transform(), false);
    p->AddComponent<Recorder>();
    c->AddComponent<Recorder>();
    Recorder* c2 = c->AddComponent<Recorder>();
    c2->label = "C2";
    c2->SetEnabled(false);
    return p;
}

GameObject* MakeInScene(std::string name) {
    return GameObject::Create(std::move(name));
}

// One component gets both steps before the next one's turn, parent before child. C2 is switched
// off, so it has Awake but no OnEnable.
constexpr const char* kFirstSteps = "P.Awake P.OnEnable C.Awake C.OnEnable C2.Awake";
// Here the order goes phase by phase instead: both Starts, then both Updates, then both
// LateUpdates, with C2 in none of them.
constexpr const char* kFirstFrame = "P.Start C.Start P.Update C.Update P.LateUpdate C.LateUpdate";

struct CreationCase {
    // Also becomes the suffix of the generated test's name, so it may hold only letters, digits
    // and underscores.
    const char* name;
    /// Makes the tree by one of the ways objects come to life; returns the steps expected meanwhile.
    std::function<std::string(Engine&, Prefab&)> create;
};

class FirstSteps : public CoreTest, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(FirstSteps, AwakeAndEnableOnArrivalThenStartBeforeFirstUpdate) {
    Prefab prefab;
    engine.sceneLoaded.AddListener([](Scene* s) { Steps().push_back("loaded:" + s->name()); });
    // A case may check and drain the log on the way; the string it returns covers only what is
    // left when it is done.
    const std::string during = GetParam().create(engine, prefab);
    EXPECT_EQ(TakeSteps(), during);
    Frames(1);
    EXPECT_EQ(TakeSteps(), kFirstFrame);
    Frames(3);
    EXPECT_EQ(TakeSteps(), "") << "Awake, OnEnable and Start come once";
    // Components come back in the order they were added, so index 1 is C2. The counter would
    // reveal an Update even where the log stays silent.
    Recorder* c2 = GameObject::Find("C")->GetComponents<Recorder>()[1];
    EXPECT_EQ(c2->updates, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Core, FirstSteps,
    ::testing::Values(
        CreationCase{"SceneLoadAtEndOfFrame",
                     [](Engine& e, Prefab&) {
                         e.RegisterScene("Level", [](Scene&, std::string&) {
                             BuildTree(MakeInScene, true);
                             EXPECT_EQ(Steps().size(), 0u) << "no steps while the scene is being built";
                             return true;
                         });
                         // Only a request: nothing is built until the frame below reaches its end,
                         // which is why no Start appears in that same frame.
                         e.LoadScene("Level");
                         EXPECT_EQ(TakeSteps(), "");
                         e.Frame(1.f / 60);
                         return std::string(kFirstSteps) + " loaded:Level";
                     }},
        CreationCase{"SceneLoadNow",
                     [](Engine& e, Prefab&) {
                         e.RegisterScene("Level",
                                         [](Scene&, std::string&) { return BuildTree(MakeInScene, true); });
                         e.LoadSceneNow("Level");
                         return std::string(kFirstSteps) + " loaded:Level";
                     }},
        CreationCase{"CopyOfPrefab",
                     [](Engine&, Prefab& prefab) {
                         BuildTree([&](std::string n) { return prefab.CreateObject(std::move(n)); }, true);
                         EXPECT_EQ(TakeSteps(), "") << "a prefab's objects get no steps";
                         GameObject::Instantiate(*prefab.root());
                         return std::string(kFirstSteps);
                     }},
        CreationCase{"CopyOfActiveSceneObject",
                     [](Engine& e, Prefab&) {
                         GameObject* original = BuildTree(MakeInScene, true);
                         e.Frame(1.f / 60);
                         // Drops the original's own steps. Having had its first frame, it logs no
                         // more Updates, so what follows comes from the copy.
                         Steps().clear();
                         GameObject* copy = GameObject::Instantiate(*original);
                         // Counters are plain fields and come with the copy.
                         for (Recorder* r : copy->GetComponentsInChildren<Recorder>(true))
                             r->updates = r->lateUpdates = 0;
                         return std::string(kFirstSteps);
                     }},
        CreationCase{"ActivationOfInactiveObject",
                     [](Engine&, Prefab&) {
                         GameObject* p = BuildTree(MakeInScene, false);
                         EXPECT_EQ(TakeSteps(), "") << "an inactive object gets no Awake";
                         p->SetActive(true);
                         return std::string(kFirstSteps);
                     }},
        CreationCase{"CopyOfInactiveTemplateWhenActivated",
                     [](Engine&, Prefab&) {
                         GameObject* tmpl = BuildTree(MakeInScene, false);
                         tmpl->name = "Template";
                         GameObject* copy = GameObject::Instantiate(*tmpl);
                         EXPECT_FALSE(copy->activeSelf()) << "a copy of an inactive template stays inactive";
                         EXPECT_EQ(TakeSteps(), "");
                         // Restores the name the expected steps use; a step logged under Template
                         // would show that the original had been woken.
                         copy->name = "P";
                         copy->SetActive(true);
                         return std::string(kFirstSteps);
                     }}),
    [](const ::testing::TestParamInfo<CreationCase>& info) { return std::string(info.param.name); });

TEST_F(CoreTest, SceneChangeTearsDownOldSceneBeforeNewAwake) {
    engine.RegisterScene("A", [](Scene&, std::string&) {
        Recorder* old = MakeRecorded("Old");
        GameObject::Create("OldChild")->transform().SetParent(&old->transform(), false);
        return true;
    });
    engine.RegisterScene("B", [](Scene&, std::string&) { return MakeRecorded("New") != nullptr; });
    engine.sceneLoaded.AddListener([](Scene* s) { Steps().push_back("loaded:" + s->name()); });
    ASSERT_TRUE(engine.LoadSceneNow("A"));
    GameObject::Find("OldChild")->AddComponent<Recorder>();
    Frames(1);
    const Handle<GameObject> old(GameObject::Find("Old"));
    Steps().clear();

    engine.LoadScene("B");
    Frames(1);
    // In a scene change the parent goes before its child, and the whole old scene is gone before
    // New wakes. The loaded event comes last, and New's Start waits for the next frame.
    EXPECT_EQ(
        TakeSteps(),
        "Old.OnDisable Old.OnDestroy OldChild.OnDisable OldChild.OnDestroy New.Awake New.OnEnable loaded:B");
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
    Frames(1);
    EXPECT_EQ(TakeSteps(), "New.Start New.Update New.LateUpdate");
}

TEST_F(CoreTest, SwitchedOffComponentGetsAwakeContactsAndKeepsItsSequences) {
    Recorder* r = MakeRecorded("D");
    Frames(1);
    Steps().clear();
    int ticks = 0;
    // The counter goes in as a parameter, which is copied into the coroutine's own frame. A
    // capture would live in the lambda object, a temporary that is gone before the first
    // resumption.
    r->StartCoroutine([](int* n) -> Coroutine {
        for (;;) {
            ++*n;
            co_await NextFrame{};
        }
    }(&ticks));
    r->SetEnabled(false);
    EXPECT_EQ(TakeSteps(), "D.OnDisable");
    const int updatesBefore = r->updates;
    Frames(3);
    EXPECT_EQ(r->updates, updatesBefore) << "no Update while switched off";
    // One tick when started, up to the first co_await, and one for each of the three frames: 1 + 3
    // = 4.
    EXPECT_EQ(ticks, 4) << "switching a component off does not stop its sequences";

    GameObject& other = *GameObject::Create("Other");
    r->gameObject().ForEachContactReceiver([&](Component& c) { c.OnTriggerEnter(other); });
    r->gameObject().ForEachContactReceiver([](Component& c) { c.OnCollisionEnter(Collision{}); });
    EXPECT_EQ(TakeSteps(), "D.OnTriggerEnter D.OnCollisionEnter") << "contacts reach switched-off components";

    r->gameObject().SetActive(false);
    Frames(2);
    EXPECT_EQ(ticks, 4) << "deactivating the object stops its sequences";
    r->gameObject().ForEachContactReceiver([&](Component& c) { c.OnTriggerEnter(other); });
    EXPECT_EQ(TakeSteps(), "") << "an inactive object gets no contacts";
    r->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(ticks, 4) << "a stopped sequence does not come back with the object";
    EXPECT_EQ(TakeSteps(), "") << "a switched-off component gets no OnEnable with its object";
}

// The builder switches D off before any steps run, so the log holds no OnEnable and OnDisable
// pair. Switching on brings OnEnable at once and leaves Start to the next frame.
TEST_F(CoreTest, SwitchedOffFromTheStartGetsOnlyAwakeUntilSwitchedOn) {
    engine.RegisterScene("S", [](Scene&, std::string&) {
        MakeRecorded("D")->SetEnabled(false);
        return true;
    });
    engine.LoadSceneNow("S");
    Frames(3);
    EXPECT_EQ(TakeSteps(), "D.Awake");
    GameObject::Find("D")->GetComponent<Recorder>()->SetEnabled(true);
    EXPECT_EQ(TakeSteps(), "D.OnEnable");
    Frames(1);
    EXPECT_EQ(TakeSteps(), "D.Start D.Update D.LateUpdate");
}

// The result has no OnDisable, as D got that step when it was switched off and the log was cleared
// afterwards.
TEST_F(CoreTest, SwitchedOffComponentStillGetsOnDestroy) {
    Recorder* r = MakeRecorded("D");
    r->SetEnabled(false);
    Steps().clear();
    GameObject::Destroy(&r->gameObject());
    Frames(1);
    EXPECT_EQ(TakeSteps(), "D.OnDestroy");
}

// Steps run during the tear-down change the very set of objects being torn down. Maker adds an
// object, which wakes normally and is removed at the end; Killer asks for Victim's destruction
// just before its turn, and Victim still gets its last steps only once.
TEST_F(CoreTest, SceneTearDownCopesWithStepsThatMakeOrDestroyObjects) {
    engine.RegisterScene("A", [](Scene&, std::string&) {
        Recorder* maker = MakeRecorded("Maker");
        maker->on["OnDestroy"] = [](Recorder&) { MakeRecorded("MadeInOnDestroy"); };
        Recorder* killer = MakeRecorded("Killer");
        killer->on["OnDisable"] = [](Recorder&) {
            if (GameObject* victim = GameObject::Find("Victim")) GameObject::Destroy(victim);
        };
        MakeRecorded("Victim");
        return true;
    });
    engine.RegisterScene("B", [](Scene&, std::string&) { return true; });
    engine.LoadSceneNow("A");
    Frames(1);
    Steps().clear();
    engine.LoadScene("B");
    // The first frame changes the scene at its end; the second would show a Start from anything
    // left behind.
    Frames(2);
    EXPECT_EQ(
        TakeSteps(),
        "Maker.OnDisable Maker.OnDestroy MadeInOnDestroy.Awake MadeInOnDestroy.OnEnable Killer.OnDisable "
        "Killer.OnDestroy Victim.OnDisable Victim.OnDestroy MadeInOnDestroy.OnDisable "
        "MadeInOnDestroy.OnDestroy");
    EXPECT_FALSE(GameObject::Find("MadeInOnDestroy")) << "made while its scene went, it goes with it";
}

TEST_F(CoreTest, DeactivationDisablesSubtreeAndReactivationEnablesWithoutNewAwakeOrStart) {
    GameObject* p = BuildTree(MakeInScene, true);
    Frames(1);
    Steps().clear();
    p->SetActive(false);
    EXPECT_EQ(TakeSteps(), "P.OnDisable C.OnDisable");
    EXPECT_FALSE(GameObject::Find("C")) << "Find skips inactive objects";
    Frames(2);
    EXPECT_EQ(TakeSteps(), "");
    p->SetActive(true);
    Frames(1);
    EXPECT_EQ(TakeSteps(), "P.OnEnable C.OnEnable");

    // A child switched off on its own stays off when its parent comes back.
    GameObject& c = p->transform().GetChild(0)->gameObject();
    c.SetActive(false);
    p->SetActive(false);
    p->SetActive(true);
    // C is already off when P goes, so P's two changes bring it neither a second OnDisable nor an
    // OnEnable.
    EXPECT_EQ(TakeSteps(), "C.OnDisable P.OnDisable P.OnEnable");
    EXPECT_FALSE(c.activeInHierarchy());
}

// An object counts as active only while it and its parents are, so moving it can change its state
// without touching its own switch.
TEST_F(CoreTest, ReparentingUnderInactiveParentDisablesAndBackEnables) {
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    Recorder* r = MakeRecorded("R");
    Steps().clear();
    r->transform().SetParent(&holder->transform());
    EXPECT_EQ(TakeSteps(), "R.OnDisable");
    r->transform().SetParent(nullptr);
    EXPECT_EQ(TakeSteps(), "R.OnEnable");
}

// The new component misses the rest of the frame it arrives in: it gets no LateUpdate there, and
// its Start, Update and LateUpdate all come in the next one.
TEST_F(CoreTest, ComponentAddedAtRunTimeAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject* later = GameObject::Create("Added");
    Recorder* host = MakeRecorded("Host");
    host->on["Update"] = [later](Recorder& self) {
        if (self.updates == 1) later->AddComponent<Recorder>();
    };
    Frames(1);
    EXPECT_EQ(TakeSteps(),
              "Host.Awake Host.OnEnable Host.Start Host.Update Added.Awake Added.OnEnable Host.LateUpdate");
    Frames(1);
    EXPECT_EQ(TakeSteps(), "Added.Start Added.Update Added.LateUpdate");
}

/// A recorder whose type asks to step before the others.
class EarlyRecorder : public Recorder {
    MARBO_COMPONENT(EarlyRecorder)
  public:
    static void Describe(TypeBuilder<EarlyRecorder>& t) { t.ExecutionOrder(-100); }
};
MARBO_DEFINE_TYPE(EarlyRecorder)

TEST_F(CoreTest, EarlierExecutionOrderStepsFirstWhateverTheCreationOrder) {
    MakeRecorded("Reader");
    GameObject::Create("Chooser")->AddComponent<EarlyRecorder>();
    MakeRecorded("Other");
    Frames(1);
    // Execution order sorts Start, Update and LateUpdate. Awake and OnEnable run as components are
    // added, so they follow creation order; equals, such as Reader and Other, keep that order too.
    EXPECT_EQ(TakeSteps(),
              "Reader.Awake Reader.OnEnable Chooser.Awake Chooser.OnEnable Other.Awake Other.OnEnable "
              "Chooser.Start Reader.Start Other.Start Chooser.Update Reader.Update Other.Update "
              "Chooser.LateUpdate Reader.LateUpdate Other.LateUpdate");
    // Objects made later keep the rule among themselves.
    MakeRecorded("Plain");
    GameObject::Create("Late")->AddComponent<EarlyRecorder>();
    TakeSteps();
    Frames(1);
    EXPECT_EQ(TakeSteps(), "Late.Start Plain.Start Late.Update Plain.Update Late.LateUpdate Plain.LateUpdate");
}

TEST_F(CoreTest, CopyPointsInternalReferencesAtTheCopies) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&root->transform());
    GameObject* outside = GameObject::Create("Outside");
    Recorder* toChild = root->AddComponent<Recorder>();
    toChild->target = Handle<GameObject>(child);
    Recorder* toOutside = child->AddComponent<Recorder>();
    toOutside->target = Handle<GameObject>(outside);

    GameObject* copy = GameObject::Instantiate(*root);
    // A handle into the copied tree is redirected to the matching copy, while the one to Outside,
    // which was not copied, stays as it was.
    EXPECT_EQ(copy->GetComponent<Recorder>()->target.Get(), &copy->transform().GetChild(0)->gameObject());
    EXPECT_EQ(copy->transform().GetChild(0)->gameObject().GetComponent<Recorder>()->target.Get(), outside);
    EXPECT_NE(copy, root);
}

TEST_F(CoreTest, AwakeThatDeactivatesItsObjectStopsTheRestOfItsFirstSteps) {
    Prefab prefab;
    GameObject* t = prefab.CreateObject("T");
    t->AddComponent<Recorder>()->on["Awake"] = [](Recorder& self) { self.gameObject().SetActive(false); };
    t->AddComponent<Recorder>()->label = "Second";
    GameObject* copy = GameObject::Instantiate(*t);
    EXPECT_EQ(TakeSteps(), "T.Awake");
    EXPECT_FALSE(copy->activeSelf());
    copy->GetComponent<Recorder>()->on.clear();
    copy->SetActive(true);
    // The first recorder had its Awake before the object went inactive, so it resumes at OnEnable;
    // Second had nothing yet and gets both.
    EXPECT_EQ(TakeSteps(), "T.OnEnable Second.Awake Second.OnEnable");
}

// Reports its own destruction through freed, which must point at a live int by then; touched is
// raised by the service that depends on it.
struct Counter {
    int* freed;
    int touched = 0;
    ~Counter() { ++*freed; }
};

// Writes to its Counter while being destroyed, so the Counter must still be alive then; it is
// added first and goes last.
struct DependentService {
    Counter* counter;
    ~DependentService() { ++counter->touched; }
};

// A plain TEST, because the engine has to die inside the test body, while the fixture's one
// outlives it.
TEST(EngineLifetime, ObjectsGoFirstThenServicesInReverseOrder) {
    int freed = 0;
    int touchedInOnDestroy = -1;
    {
        Engine e;
        Counter& c = e.AddService(std::make_unique<Counter>());
        c.freed = &freed;
        e.AddService(std::make_unique<DependentService>()).counter = &c;
        Recorder* r = GameObject::Create("Last")->AddComponent<Recorder>();
        GameObject::DontDestroyOnLoad(&r->gameObject());
        r->on["OnDestroy"] = [&](Recorder&) {
            Counter* service = Engine::Current().Service<Counter>();
            // Tells the outcomes apart: -1 means the step never ran, -2 that the service was
            // already gone, 1 that the dependent service went first, and 0 is the expected order.
            touchedInOnDestroy = service ? service->touched : -2;
        };
        EXPECT_EQ(e.Service<std::string>(), nullptr);
    }
    EXPECT_EQ(touchedInOnDestroy, 0) << "the object's last step still reaches the services";
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(Engine::HasCurrent());
    EXPECT_EQ(World::Current(), nullptr);
}

}  // namespace
}  // namespace marbo::test
