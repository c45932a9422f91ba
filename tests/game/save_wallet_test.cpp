/*
 * Checks the wallet's diamond and energy balances, its life across scene loads, and the defaults
 * of the save keys. WalletTest loads scene A, keeps a pointer to the instance found there and
 * counts its events through listeners. The balance tests write a starting value straight to
 * PlayerPrefs, call the wallet, then compare the stored value and the counters. The last test
 * stands apart from the fixture and installs its own empty store.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/player_prefs.h"
#include "game/save/resource_manager.h"
#include "game/save/save_keys.h"
#include "tests/support/game_test.h"

using namespace marbo;
using namespace marbo::game;

namespace {

// A component that belongs to its scene, to own listeners of the long-lived wallet.
class SceneListener : public Component {
    MARBO_COMPONENT(SceneListener)
};
MARBO_DEFINE_TYPE(SceneListener)

class WalletTest : public marbo::game::test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine = std::make_unique<Engine>();
        // Both scenes build a wallet of their own, so going from A to B produces a second one
        // while the first is still alive.
        for (const char* scene : {"A", "B"})
            engine->RegisterScene(scene, [](Scene&, std::string&) {
                GameObject::Create("Wallet")->AddComponent<ResourceManager>();
                GameObject::Create("Listener")->AddComponent<SceneListener>();
                return true;
            });
        ASSERT_TRUE(engine->LoadSceneNow("A"));
        engine->Frame(kFrame);
        // Read only after the load and one frame, and kept for the whole test, which holds only as
        // long as this first instance stays the one in use.
        wallet = ResourceManager::Instance;
        ASSERT_NE(wallet, nullptr);
        // These three listeners are added without an owner, so they go on counting after scene A
        // is gone.
        wallet->onDiamondChange.AddListener([this] { ++diamondChanges; });
        wallet->onDecreaseDiamondFaild.AddListener([this] { ++diamondRefusals; });
        wallet->onEnergyChange.AddListener([this] { ++energyChanges; });
    }
    void TearDown() override {
        engine.reset();
        GameTest::TearDown();
    }

    std::unique_ptr<Engine> engine;
    ResourceManager* wallet = nullptr;
    int diamondChanges = 0, diamondRefusals = 0, energyChanges = 0;
};

struct SpendCase {
    int balance, spend;
    bool granted;
    int left;
};

// A spend equal to the balance is covered: 25 - 25 is granted and leaves 0, while 24 - 25 returns
// false, leaves 24 and raises only the refusal event. Spending 0 from 0 is granted too and still
// raises one change event.
TEST_F(WalletTest, DiamondSpendsAreGrantedOnlyWhenCovered) {
    const SpendCase cases[] = {
        {25, 25, true, 0}, {24, 25, false, 24}, {0, 0, true, 0}, {100, 1, true, 99}, {0, 1, false, 0},
    };
    for (const SpendCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.spend));
        // Written behind the wallet's back, which works because the wallet reads its balance from
        // the store.
        PlayerPrefs::SetInt("Diamond", c.balance);
        diamondChanges = diamondRefusals = 0;
        Log::BeginCapture();
        EXPECT_EQ(wallet->DecreaseDiamond(c.spend), c.granted);
        EXPECT_EQ(wallet->GetDiamond(), c.left);
        EXPECT_EQ(PlayerPrefs::GetInt("Diamond", -1), c.left);
        EXPECT_EQ(diamondChanges, c.granted ? 1 : 0);
        EXPECT_EQ(diamondRefusals, c.granted ? 0 : 1);
        if (c.granted) {
            // An ASSERT, because the next lines index the first message. A granted spend logs
            // exactly one line; a refused one logs nothing.
            ASSERT_EQ(Log::Captured().size(), 1u);
            EXPECT_EQ(Log::Captured()[0].text, "Diamond: " + std::to_string(c.left));
            EXPECT_EQ(Log::Captured()[0].level, LogLevel::Info);
        } else {
            EXPECT_TRUE(Log::Captured().empty());
        }
    }
}

TEST_F(WalletTest, AddingDiamondsStoresAtOnceAndWrapsLikeA32BitInt) {
    wallet->AddDiamond(5);
    EXPECT_EQ(PlayerPrefs::GetInt("Diamond"), 5);
    EXPECT_EQ(diamondChanges, 1);
    PlayerPrefs::SetInt("Diamond", INT_MAX);  // read back from the store, never from a cached copy
    wallet->AddDiamond(1);
    // 2147483647 + 1 wraps to -2147483648. The sum is not clamped, and the listeners are still
    // told of the change.
    EXPECT_EQ(wallet->GetDiamond(), INT_MIN);
    EXPECT_EQ(diamondChanges, 2);
}

// Neither the amount, its sign nor the starting value matters: 5 + 2 and 0 - 3 both end at
// 2147483647. The decreases return true even when the balance is too small, and one change event
// is raised even if the value was already the largest.
TEST_F(WalletTest, EveryEnergyChangeLeavesTheLargestValue) {
    struct Op {
        const char* what;
        int before;
        std::function<void(ResourceManager&)> run;
    };
    const Op ops[] = {
        {"AddEnergy(2) on 5", 5, [](ResourceManager& w) { w.AddEnergy(2); }},
        {"AddEnergy(-4) on 0", 0, [](ResourceManager& w) { w.AddEnergy(-4); }},
        {"DecreaseEnergy(3) on 0", 0, [](ResourceManager& w) { EXPECT_TRUE(w.DecreaseEnergy(3)); }},
        {"DecreaseEnergy(3) on the largest", INT_MAX,
         [](ResourceManager& w) { EXPECT_TRUE(w.DecreaseEnergy(3)); }},
        {"DecreaseEnergy(0) on -7", -7, [](ResourceManager& w) { EXPECT_TRUE(w.DecreaseEnergy(0)); }},
        {"DecreaseEnergy(1000) on 1", 1, [](ResourceManager& w) { EXPECT_TRUE(w.DecreaseEnergy(1000)); }},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.what);
        PlayerPrefs::SetInt("Energy", op.before);
        energyChanges = 0;
        op.run(*wallet);
        EXPECT_EQ(wallet->GetEnergy(), 2147483647);
        EXPECT_EQ(PlayerPrefs::GetInt("Energy"), 2147483647);
        EXPECT_EQ(energyChanges, 1);
    }
}

TEST_F(WalletTest, ASecondWalletInALaterSceneRemovesItselfAndTheFirstKeepsItsListeners) {
    int sceneOwned = 0;
    // Naming an owner ties this listener to a component of scene A, in contrast to the ownerless
    // ones added in SetUp.
    wallet->onDiamondChange.AddListener(GameObject::FindObjectOfType<SceneListener>(), [&] { ++sceneOwned; });
    ASSERT_TRUE(engine->LoadSceneNow("B"));
    engine->Frame(kFrame);

    EXPECT_EQ(ResourceManager::Instance, wallet);
    EXPECT_EQ(GameObject::FindObjectsOfType<ResourceManager>().size(), 1u);
    // The wallet lives in the persistent scene, so replacing A with B does not destroy it.
    EXPECT_EQ(wallet->gameObject().scene(), &World::Current()->persistentScene());

    wallet->AddDiamond(3);
    EXPECT_EQ(diamondChanges, 1);  // the run-time listener of the first visit
    EXPECT_EQ(sceneOwned, 0);      // its owner went with scene A

    // Back to A and on to B again: still the one wallet, still one call per listener.
    ASSERT_TRUE(engine->LoadSceneNow("A"));
    engine->Frame(kFrame);
    EXPECT_EQ(ResourceManager::Instance, wallet);
    EXPECT_EQ(GameObject::FindObjectsOfType<ResourceManager>().size(), 1u);
    wallet->AddDiamond(1);
    EXPECT_EQ(diamondChanges, 2);
    // The 3 diamonds added in B and the 1 added in A end up in the same balance.
    EXPECT_EQ(wallet->GetDiamond(), 4);
}

TEST(SavedData, AFreshStoreReadsTheDefaults) {
    PlayerPrefs::InstallFreshMemoryStore();
    struct Default {
        // Key and value must hold matching kinds, an IntKey with an int and a StringKey with a
        // string; std::get throws on a mismatch.
        std::variant<IntKey, StringKey> key;
        const char* name;
        std::variant<int, std::string> value;
    };
    // The defaults carry meaning. A missing first-run flag reads 1, so an empty store counts as a
    // first run, and the legacy counts read -1, so an absent key differs from a saved 0.
    const Default defaults[] = {
        {SaveKeys::kDiamond, "Diamond", 0},
        {SaveKeys::kEnergy, "Energy", 0},
        {SaveKeys::kPlayerSN, "PlayerSN", std::string("PlayerDefault")},
        {SaveKeys::kPreviousVersionInstalled, "PreviousVersionInstalled", std::string("null")},
        {SaveKeys::kIsFirstRunOfGame, "IsFirstRunOfGame", 1},
        {SaveKeys::kIsPlayTutorial, "IsPlayTutorial", 0},
        {SaveKeys::kGameQualityIndex, "GameQualityIndex", 3},
        {SaveKeys::kLanguage, "language", std::string("EN")},
        {SaveKeys::kUsername, "username", std::string()},
        {SaveKeys::kHighscore1, "highscore1", 0},
        {SaveKeys::kHighscore2, "highscore2", 0},
        {SaveKeys::kDiamonsNumberCollected, "DiamonsNumberCollected", -1},
        {SaveKeys::kEnerjisNumberCollected, "EnerjisNumberCollected", -1},
    };
    for (const Default& d : defaults) {
        SCOPED_TRACE(d.name);
        if (auto* k = std::get_if<IntKey>(&d.key)) {
            EXPECT_EQ(k->key, d.name);
            EXPECT_EQ(k->Get(), std::get<int>(d.value));
        } else {
            const StringKey& s = std::get<StringKey>(d.key);
            EXPECT_EQ(s.key, d.name);
            EXPECT_EQ(s.Get(), std::get<std::string>(d.value));
        }
        EXPECT_FALSE(PlayerPrefs::HasKey(d.name));  // reading a default writes nothing
    }

    Engine engine;
    GameObject::Create("Wallet")->AddComponent<ResourceManager>();
    ASSERT_NE(ResourceManager::Instance, nullptr);
    // The wallet itself grants nothing: without the first-run step the balances stay at the key
    // defaults.
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 0);
    EXPECT_EQ(ResourceManager::Instance->GetEnergy(), 0);
}

}  // namespace
