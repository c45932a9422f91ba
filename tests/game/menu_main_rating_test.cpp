// The rate-the-game panel of the about page: the store intent it sends, the one-time reward, the message
// language and the missing network.
#include "engine/text/localization.h"
#include "engine/ui/text.h"
#include "game/menus/cafe_intent.h"
#include "game/save/resource_manager.h"
#include "tests/game/menu_main_fixture.h"

namespace marbo::game::test {
namespace {

class MenuRatingTest : public MainMenuTest {
  protected:
    // Reaches the panel through the real button and notes the diamonds before a reward can arrive,
    // so the tests compare differences and do not depend on the starting balance.
    void OpenAbout() {
        LoadMenu();
        ASSERT_TRUE(ui::Press("AboutButton"));
        cafe = GameObject::FindObjectOfType<CafeIntent>();
        ASSERT_NE(cafe, nullptr);
        diamondsBefore = ResourceManager::Instance->GetDiamond();
    }
    std::string Message() const { return cafe->rewardText->text; }
    CafeIntent* cafe = nullptr;
    int diamondsBefore = 0;
};

TEST_F(MenuRatingTest, LikeTwiceRewardsOnceAfterFourSecondsAndOpensTheStoreEachTime) {
    PlayerPrefs::SetString("language", "EN");
    OpenAbout();
    ASSERT_TRUE(ui::Press("RateButton"));
    // This flag is what later makes Like treat the reward as already given, so it must be set as
    // soon as the first Like is accepted.
    EXPECT_EQ(PlayerPrefs::GetInt("IsRateGame"), 1) << "written before the wait";
    ASSERT_EQ(AndroidBridge::startedIntents().size(), 1u);
    const StartedIntent& intent = AndroidBridge::startedIntents().front();
    EXPECT_EQ(intent.action, "android.intent.action.EDIT");
    EXPECT_EQ(intent.data, "bazaar://details?id=com.veltrim.marbo");
    EXPECT_EQ(intent.package, "com.farsitel.bazaar");

    // The two waits bracket the four seconds: nothing has been added at 3.8, and 25 diamonds are
    // there by 3.8 + 0.3 = 4.1.
    PastSeconds(3.8f);
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), diamondsBefore);
    PastSeconds(0.3f);
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), diamondsBefore + 25);
    EXPECT_EQ(Message(), "Thanks for Your Support");
    EXPECT_FALSE(cafe->button->activeSelf());

    // Emptied so that the same message below must have been written by the second Like and cannot
    // be left over from the first.
    cafe->rewardText->text.clear();
    cafe->Like("com.veltrim.marbo");
    EXPECT_EQ(Message(), "Thanks for Your Support");
    // Longer than the four-second wait, so a second reward would have shown by now. The store is
    // still opened again, which makes two intents.
    PastSeconds(5);
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), diamondsBefore + 25);
    EXPECT_EQ(AndroidBridge::startedIntents().size(), 2u);
}

TEST_F(MenuRatingTest, MessagesFollowTheCurrentLanguageWhateverIsStored) {
    const struct {
        const char* language;
        const char* message;
    } cases[] = {
        {"FR", "Merci pour ton soutien. Tes diamants cadeaux sont déjà versés."},
        {"FA", "ممنون از حمایتتون، الماس هدیه قبلاً واریز شده"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Has to come before OpenAbout, which loads the menu on this store. With IsRateGame
        // already 1, Like takes its already-rewarded path, and that is the message compared here.
        PlayerPrefs::InstallFreshMemoryStore();
        PlayerPrefs::SetString("language", "EN");
        PlayerPrefs::SetInt("IsRateGame", 1);
        OpenAbout();
        // Switched after the menu has started with EN stored, so the message can match only if
        // Like asks for the language at the time of the call.
        ASSERT_TRUE(Localization::SetCurrentLanguage(c.language));
        cafe->Like("pkg");
        EXPECT_EQ(Message(), c.message);
    }
}

TEST_F(MenuRatingTest, NoNetworkShowsTheMessageForTwoSecondsAndStoresNothing) {
    PlayerPrefs::SetString("language", "EN");
    OpenAbout();
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    cafe->Like("pkg");
    EXPECT_EQ(Message(), "NO connection!");
    EXPECT_TRUE(AndroidBridge::startedIntents().empty());
    // 1.9 and then 0.2 seconds bracket the two-second notice: still there at 1.9, replaced by the
    // usual request at 2.1.
    PastSeconds(1.9f);
    EXPECT_EQ(Message(), "NO connection!");
    PastSeconds(0.2f);
    EXPECT_EQ(Message(), "Please rate our Game To support us.");
    // With no flag stored, a failed attempt does not use up the one-time reward.
    EXPECT_FALSE(PlayerPrefs::HasKey("IsRateGame"));
    // Outlasts the four-second reward wait, so a reward started in spite of the missing network
    // would be seen.
    PastSeconds(5);
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), diamondsBefore);
}

TEST_F(MenuRatingTest, GiveRewardSkipsTheFlagAndTheStoreAndLikeNoRewardOnlyOpensTheStore) {
    OpenAbout();
    // The two halves of Like are checked apart: this call sends the intent without flag or reward,
    // while GiveReward below waits and adds 25 diamonds but leaves the intent count at 1.
    cafe->LikeNoReward("pkg");
    EXPECT_EQ(AndroidBridge::startedIntents().size(), 1u);
    EXPECT_FALSE(PlayerPrefs::HasKey("IsRateGame"));
    cafe->GiveReward();
    PastSeconds(4.1f);
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), diamondsBefore + 25);
    EXPECT_EQ(AndroidBridge::startedIntents().size(), 1u);
    EXPECT_FALSE(PlayerPrefs::HasKey("IsRateGame"));
}

}  // namespace
}  // namespace marbo::game::test
