/*
 * Checks how scenes replace each other: when a load takes effect, how it can be held or fail,
 * which objects survive it, and in what order the old ones are freed. The SceneTest fixture starts
 * each of its tests in "Boot" with a clean record; a test then requests a load, advances time with
 * Frames, and looks at the active scene, the load count and the recorded steps. A requested load
 * switches scenes only at the end of a frame, so checks made before and after Frames see different
 * scenes. The single-instance tests also share a static handle, which their own fixture resets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/unit/core/recorder.h"

namespace marbo::test {
namespace {

/// Registers "Boot" (index 0) and "Start" (index 1), each holding one recorded object named after it.
class SceneTest : public CoreTest {
  protected:
    // Leaves "Boot" active but not yet started: its Awake and OnEnable have run and are wiped from
    // the record, while its Start waits for the first frame. That is why records in these tests
    // begin with "Boot.Start".
    SceneTest() {
        // The builders run later, when a scene is loaded, so each captures the name by value; the
        // pointer stays valid because it refers to a string literal.
        for (const char* name : {"Boot", "Start"})
            engine.RegisterScene(name,
                                 [name](Scene&, std::string&) { return MakeRecorded(name) != nullptr; });
        engine.SetBuildOrder({"Boot", "Start"});
        engine.sceneLoaded.AddListener([this](Scene*) { ++loads; });
        engine.LoadSceneNow("Boot");
        // The listener was added before "Boot" was loaded, so the count is zeroed to cover only
        // loads made by the test itself.
        loads = 0;
        Steps().clear();
    }
    int loads = 0;
};

// One way of asking for the scene "Start". The case gets the engine as an argument because it is
// built before any test's engine exists.
struct LoadCase {
    const char* name;
    std::function<std::shared_ptr<AsyncOperation>(Engine&)> load;
};

class LoadBy : public SceneTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadBy, ReachesTheRegisteredSceneAtTheEndOfTheFrame) {
    const std::shared_ptr<AsyncOperation> op = GetParam().load(engine);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot") << "nothing changes before the end of the frame";
    // The operation is handed out unfinished, so a caller still has time to change it, for example
    // to hold the activation.
    EXPECT_FALSE(op->isDone());
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->error(), "");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
    // The build index comes from the position in SetBuildOrder, so it is 1 even when the load was
    // requested by name.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_TRUE(GameObject::Find("Start"));
    EXPECT_FALSE(GameObject::Find("Boot"));
    EXPECT_EQ(loads, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Core, LoadBy,
    ::testing::Values(LoadCase{"ExactName", [](Engine& e) { return e.LoadScene("Start"); }},
                      LoadCase{"LowerCaseName",
                               [](Engine&) { return SceneManager::LoadSceneAsync("start"); }},
                      LoadCase{"BuildIndex", [](Engine&) { return SceneManager::LoadSceneAsync(1); }}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(SceneTest, ExactNameWinsOverAnotherLetterCase) {
    // "Start" and "start" are now both registered. LoadBy shows that "start" alone finds "Start",
    // so the looser match may only apply when no exact name exists.
    engine.RegisterScene("start", [](Scene&, std::string&) { return MakeRecorded("lower") != nullptr; });
    engine.LoadScene("start");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "start");
}

TEST_F(SceneTest, HeldLoadStaysPendingUntilAllowed) {
    const std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Start");
    // Has to be cleared before the next frame ends, since an allowed load would switch scenes
    // there.
    op->allowSceneActivation = false;
    Frames(5);
    EXPECT_FALSE(op->isDone());
    // A held load stops at 0.9; the rest belongs to the activation.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    EXPECT_EQ(GameObject::Find("Boot")->GetComponent<Recorder>()->updates, 5)
        << "the old scene keeps running";
    EXPECT_EQ(loads, 0);

    op->allowSceneActivation = true;
    // Setting the flag switches nothing by itself: the change still waits for the end of the next
    // frame.
    EXPECT_FALSE(op->isDone());
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
    EXPECT_EQ(loads, 1);
}

TEST_F(SceneTest, SequenceOnASurvivingObjectAwaitsTheLoad) {
    Recorder* keeper = MakeRecorded("Keeper");
    // The sequence belongs to this recorder, so without this call it would be destroyed with
    // "Boot" and never see the load finish.
    GameObject::DontDestroyOnLoad(&keeper->gameObject());
    int doneAt = -1;
    // The target is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures live in this temporary lambda, which is gone after the
    // statement.
    keeper->StartCoroutine([](int* at) -> Coroutine {
        auto op = SceneManager::LoadSceneAsync("Start");
        op->allowSceneActivation = false;
        // The wait starts at time 0 and frames last 1/60 s: 6/60 = 0.100 is too early and 7/60 =
        // 0.117 is enough, so it resumes in frame 7.
        co_await WaitForSeconds{0.11f};
        op->allowSceneActivation = true;
        co_await op;
        *at = Time::frameCount();
    }(&doneAt));
    Frames(10);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
    EXPECT_EQ(doneAt, 8) << "allowed in frame 7, switched at its end, seen in frame 8";
}

TEST_F(SceneTest, FailingBuilderLeavesTheOldSceneRunning) {
    engine.RegisterScene("Broken", [](Scene&, std::string& error) {
        // Created before the failure, so the engine has to throw away a partly filled scene.
        MakeRecorded("Half");
        error = "no floor";
        return false;
    });
    Recorder* boot = GameObject::Find("Boot")->GetComponent<Recorder>();
    const std::shared_ptr<AsyncOperation> op = engine.LoadScene("Broken");
    // The first frame ends with the failed load; the second shows that "Boot" still runs after it.
    Frames(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->error(), "Scene 'Broken' couldn't be loaded: no floor");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Scene 'Broken' couldn't be loaded: no floor"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    EXPECT_EQ(boot->updates, 2);
    EXPECT_FALSE(GameObject::Find("Half"));
    // A recorder writes down only its first Update and LateUpdate, so two frames leave one of
    // each. The missing "Half.Awake" shows that a builder's objects aren't woken until it
    // succeeds.
    EXPECT_EQ(TakeSteps(), "Boot.Start Boot.Update Boot.LateUpdate") << "the half-built scene got no steps";
    EXPECT_EQ(loads, 0);
    // The immediate form has no operation to carry the error, so it reports failure by its return
    // value.
    EXPECT_FALSE(engine.LoadSceneNow("Broken"));
}

// A request that can't be met, with the message expected in the log.
struct BadLoadCase {
    const char* name;
    std::function<std::shared_ptr<AsyncOperation>(Engine&)> load;
    const char* error;
};

class BadLoad : public SceneTest, public ::testing::WithParamInterface<BadLoadCase> {};

TEST_P(BadLoad, LogsAnErrorAndChangesNothing) {
    const std::shared_ptr<AsyncOperation> op = GetParam().load(engine);
    Frames(1);
    // Even a bad request returns an operation that finishes, so code waiting for isDone() isn't
    // left hanging.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, GetParam().error)) << GetParam().error;
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    EXPECT_TRUE(GameObject::Find("Boot"));
    EXPECT_EQ(loads, 0);
}

// The build order holds indices 0 and 1, so 2 is the first one past the end and -1 the first one
// below it.
INSTANTIATE_TEST_SUITE_P(
    Core, BadLoad,
    ::testing::Values(
        BadLoadCase{"UnknownName", [](Engine& e) { return e.LoadScene("Nowhere"); },
                    "Scene 'Nowhere' couldn't be loaded because it is not registered"},
        BadLoadCase{"IndexPastTheEnd", [](Engine& e) { return e.LoadScene(2); },
                    "Scene with build index 2 couldn't be loaded because it is not in the build order"},
        BadLoadCase{"NegativeIndex", [](Engine& e) { return e.LoadScene(-1); },
                    "Scene with build index -1 couldn't be loaded because it is not in the build order"}),
    [](const ::testing::TestParamInfo<BadLoadCase>& info) { return std::string(info.param.name); });

/// The long-lived single instance pattern: the first copy survives loads, later copies remove themselves.
Handle<Recorder>& WalletInstance() {
    // Static, so it outlives each test's engine. The handle tests false once its object is
    // destroyed, which lets a later copy tell a live instance from a dead one.
    static Handle<Recorder> instance;
    return instance;
}

// Meant to be called from a scene builder: Awake waits there until the builder has returned, so
// the label and hook set after AddComponent are in place in time. On an object made outside a
// builder, Awake would already have run without them.
void MakeWallet(const std::string& label) {
    GameObject* o = GameObject::Create("Wallet");
    Recorder* w = o->AddComponent<Recorder>();
    w->label = label;
    w->on["Awake"] = [](Recorder& self) {
        // A later copy asks for its own destruction and returns before touching the handle, so the
        // first instance stays registered.
        if (WalletInstance()) {
            GameObject::Destroy(&self.gameObject());
            return;
        }
        WalletInstance() = Handle<Recorder>(&self);
        GameObject::DontDestroyOnLoad(&self.gameObject());
    };
}

/// A scene object that listens to the wallet from its Start.
void MakeWalletListener(const std::string& label) {
    Recorder* l = GameObject::Create(label)->AddComponent<Recorder>();
    l->recordFirstFrameSteps = false;
    // Subscribes in Start, not Awake: the wallet's own Awake fills the handle, and every Awake of
    // the scene has run by the time Start is called.
    l->on["Start"] = [](Recorder& self) {
        // Passing &self as the owner ties the listener to this recorder's life. The callback holds
        // a reference to self, so it must not outlast it.
        WalletInstance()->onChange.AddListener(&self, [&self] { Steps().push_back("heard:" + self.name()); });
    };
}

class SingleInstance : public CoreTest, public ::testing::WithParamInterface<bool> {
  protected:
    // Reset on both sides so that no test sees another's wallet. The destructor body runs before
    // the base class destroys its engine.
    SingleInstance() { WalletInstance() = {}; }
    ~SingleInstance() override { WalletInstance() = {}; }
    // Loads by either route. LoadScene needs a frame to take effect, while LoadSceneNow, called
    // between frames, has switched by the time it returns.
    void Load(const char* name) {
        if (GetParam()) {
            engine.LoadScene(name);
            Frames(1);
        } else {
            engine.LoadSceneNow(name);
        }
    }
};

TEST_P(SingleInstance, SecondCopyGoesBeforeItsStartAndTheFirstKeepsStateAndListeners) {
    engine.RegisterScene("Menu", [](Scene&, std::string&) {
        MakeWallet("W1");
        MakeWalletListener("MenuListener");
        return true;
    });
    engine.RegisterScene("Level", [](Scene&, std::string&) {
        MakeWallet("W2");
        MakeWalletListener("LevelListener");
        return true;
    });
    Load("Menu");
    // Gives the menu's objects their Start, in which the listener subscribes to the wallet.
    Frames(1);
    Recorder* first = WalletInstance().Get();
    ASSERT_TRUE(first);
    first->value = 42;
    EXPECT_EQ(first->gameObject().scene(), &engine.world().persistentScene());

    const int updatesBefore = first->updates;
    Load("Level");
    Frames(3);
    const std::string steps = TakeSteps();
    // The second wallet was woken and destroyed, but it was gone before its first Start or Update.
    EXPECT_EQ(steps.find("W2.Start"), std::string::npos) << steps;
    EXPECT_EQ(steps.find("W2.Update"), std::string::npos) << steps;
    EXPECT_NE(steps.find("W2.Awake"), std::string::npos) << steps;
    EXPECT_NE(steps.find("W2.OnDestroy"), std::string::npos) << steps;
    EXPECT_EQ(WalletInstance().Get(), first);
    EXPECT_EQ(first->value, 42);
    // The surviving wallet updates in each of the 3 frames, plus once in the frame that Load
    // itself runs when the parameter is true.
    EXPECT_EQ(first->updates, updatesBefore + 3 + (GetParam() ? 1 : 0));
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>().size(), 2u)
        << "the first wallet and the level's listener";

    // TakeSteps emptied the record above, so only what the listeners add now is left in it.
    first->onChange.Invoke();
    EXPECT_EQ(TakeSteps(), "heard:LevelListener") << "the menu's listener went with its scene";
}

INSTANTIATE_TEST_SUITE_P(Core, SingleInstance, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "LoadAtEndOfFrame" : "LoadNow");
                         });

TEST_F(SceneTest, OnlyRootObjectsSurviveLoads) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&root->transform());
    // Refused with a warning because the object has a parent, so the child still goes with its
    // root.
    GameObject::DontDestroyOnLoad(child);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "DontDestroyOnLoad only works for root GameObjects"));
    // A handle, because a raw pointer to the freed child couldn't be tested.
    const Handle<GameObject> childHandle(child);
    engine.LoadScene("Start");
    Frames(1);
    EXPECT_FALSE(childHandle);
}

struct PersistentChildCase {
    const char* name;
    /// Puts an object made in the active scene under `parent`, which survives loads.
    std::function<GameObject*(GameObject& parent)> attach;
};

// The reverse of the refused case: a child can't be kept on its own, but it survives under a
// parent that is kept.
class ChildOfSurvivor : public SceneTest, public ::testing::WithParamInterface<PersistentChildCase> {};

TEST_P(ChildOfSurvivor, MovesWithItsParentOutOfTheScene) {
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    const Handle<GameObject> child(GetParam().attach(*keeper));
    engine.LoadScene("Start");
    Frames(2);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->scene(), keeper->scene());
    EXPECT_EQ(&child->transform().parent()->gameObject(), keeper);
}

INSTANTIATE_TEST_SUITE_P(
    Core, ChildOfSurvivor,
    ::testing::Values(PersistentChildCase{"Copied",
                                          [](GameObject& parent) {
                                              // The copy is made under the survivor while the
                                              // original "Boot" stays in the scene and is
                                              // destroyed with it.
                                              return GameObject::Instantiate(*GameObject::Find("Boot"),
                                                                             &parent.transform());
                                          }},
                      PersistentChildCase{
                          "Reparented",
                          [](GameObject& parent) {
                              GameObject* o = GameObject::Create("Moved");
                              // Attached before the move, so "Moved" changes scene with a child of
                              // its own.
                              GameObject::Create("Grandchild")->transform().SetParent(&o->transform());
                              o->transform().SetParent(&parent.transform());
                              return o;
                          }}),
    [](const ::testing::TestParamInfo<PersistentChildCase>& info) { return std::string(info.param.name); });

TEST_F(SceneTest, SurvivorMovedUnderASceneObjectGoesWithTheScene) {
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    // Surviving isn't a lasting mark on the object: under a scene object it belongs to that scene
    // again.
    keeper->transform().SetParent(&GameObject::Find("Boot")->transform());
    const Handle<GameObject> h(keeper);
    engine.LoadScene("Start");
    Frames(1);
    EXPECT_FALSE(h);
}

/// Reads its parent's name when freed, as a component that unhooks itself from its parent would.
class ParentReader : public Component {
    MARBO_COMPONENT(ParentReader)
  public:
    ~ParentReader() override {
        // Reads the parent during destruction, which works only while the parent still exists. A
        // root has no parent and records nothing.
        if (const Transform* p = transform().parent())
            Steps().push_back("freed under " + p->gameObject().name);
    }
};
MARBO_DEFINE_TYPE(ParentReader)

TEST_F(SceneTest, SceneObjectsAreFreedChildrenFirst) {
    // Neither creation order nor its reverse frees children first here.
    GameObject* adopted = GameObject::Create("Adopted");
    adopted->AddComponent<ParentReader>();
    GameObject* parent = GameObject::Create("Parent");
    adopted->transform().SetParent(&parent->transform());
    GameObject* later = GameObject::Create("Later");
    // The tree is now Parent > Adopted > Later, created in the order Adopted, Parent, Later.
    // Creation order would free Adopted before its child Later, and the reverse would free Parent
    // before its child Adopted.
    later->transform().SetParent(&adopted->transform());
    later->AddComponent<ParentReader>();
    Steps().clear();
    engine.LoadScene("Start");
    Frames(1);
    // "Later" goes first, then "Adopted"; "Parent" carries no reader. Both are freed before
    // "Start" wakes, so old and new objects don't overlap in their steps.
    EXPECT_EQ(TakeSteps(),
              "Boot.Start Boot.Update Boot.LateUpdate Boot.OnDisable Boot.OnDestroy freed under Adopted "
              "freed under "
              "Parent Start.Awake Start.OnEnable");
    {
        // The prefab frees its objects at the end of this block. P is created after A but is its
        // parent, so freeing in reverse creation order would get this wrong.
        Prefab prefab;
        GameObject* a = prefab.CreateObject("A");
        GameObject* p = prefab.CreateObject("P");
        a->transform().SetParent(&p->transform(), false);
        a->AddComponent<ParentReader>();
    }
    EXPECT_EQ(TakeSteps(), "freed under P") << "templates free their objects children first too";
}

TEST_F(SceneTest, LoadNowFromInsideAFrameWaitsForTheFrameToEnd) {
    Recorder* boot = GameObject::Find("Boot")->GetComponent<Recorder>();
    boot->on["Update"] = [this](Recorder&) {
        // True here means the load was accepted, not that the scene has changed: the rest of this
        // Update still runs in "Boot".
        EXPECT_TRUE(engine.LoadSceneNow("Start"));
        Steps().push_back("afterLoadNow");
    };
    Recorder* other = MakeRecorded("Other");
    Steps().clear();
    Frames(1);
    // Both old objects finish the frame, including LateUpdate, before either is disabled. The new
    // object is woken and enabled at the switch, but its Start has to wait for the next frame.
    EXPECT_EQ(TakeSteps(),
              "Boot.Start Other.Start Boot.Update afterLoadNow Other.Update Boot.LateUpdate Other.LateUpdate "
              "Boot.OnDisable Boot.OnDestroy Other.OnDisable Other.OnDestroy Start.Awake Start.OnEnable");
    (void)other;
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
}

}  // namespace
}  // namespace marbo::test
