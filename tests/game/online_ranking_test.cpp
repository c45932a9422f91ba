/*
 * Covers the local side of the online ranking: showing a downloaded list, choosing a player name,
 * paying the prize, drawing digits and hiding the attention marker. The tests build the objects by
 * hand, wire their fields and then call the methods directly, passing lists in as if a download
 * had finished. Results are read from the text objects, the saved keys and the wallet. The name
 * page has its own fixture on top of the common one, because its tests need the same field, label,
 * page and wallet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "engine/store/player_prefs.h"
#include "engine/text/localization.h"
#include "engine/ui/input_field.h"
#include "game/online/cup_attention_manager.h"
#include "game/online/display_highscores1.h"
#include "game/online/display_highscores2.h"
#include "game/online/gift_manager.h"
#include "game/online/highscore1.h"
#include "game/online/highscore2.h"
#include "game/online/numbers3d.h"
#include "game/online/save_player_name.h"
#include "game/save/resource_manager.h"
#include "game/save/save_keys.h"
#include "game/skins/cube.h"
#include "tests/support/game_test.h"

using namespace marbo;
using namespace marbo::game;

namespace {

// Without a network client every request fails at once, so these tests see only the local logic.
class RankingTest : public marbo::game::test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Starts from empty settings, so the maintenance values one test sets cannot reach the
        // next.
        Settings::Set(nlohmann::json::object());
        // The pages' messages come from the string sheets.
        ASSERT_TRUE(Localization::Load(MARBO_CONTENT_DIR).empty());
    }
    void TearDown() override {
        // Undoes the loaded sheets and the language that the prize test switches to.
        Localization::Reset();
        GameTest::TearDown();
    }
    static Text* MakeText(const std::string& name) { return GameObject::Create(name)->AddComponent<Text>(); }
    // The flag is handed to each row and decides which name and score pair it fills, so a list
    // made for one board looks empty to the other.
    static std::vector<Highscore> List(std::vector<std::pair<std::string, int>> rows, bool board1 = true) {
        std::vector<Highscore> out;
        for (auto& [n, s] : rows) out.emplace_back(n, s, board1);
        return out;
    }
    // A member of the fixture, so it exists before SetUp runs and is destroyed after TearDown.
    Engine engine;
};

TEST_F(RankingTest, DisplayRanksThePlayer) {
    // The state before the download (best, person99, rankBefore, rows) and what the display must
    // show after it.
    struct Case {
        const char* name;
        int best;
        int person99;
        std::vector<std::pair<std::string, int>> rows;
        int rankBefore;
        int rank;
        const char* rankText;
        const char* firstRow;
    };
    // "found" sits at index 1 and so gets rank 2. In the tie, 500 does not beat the 100th score of
    // 500, so the rank is 101 and the rows stay untouched, although the player is in the list. A
    // best of 0 is below 5 but is still looked up and found at rank 2. Without a match the old
    // rank stays, unless it is negative: -1 turns into 1001 and the text into ">100".
    const std::vector<Case> cases = {
        {"found", 40, 0, {{"Ann", 90}, {"Me", 40}}, 1001, 2, "2", "1. Ann"},
        {"tie with the 100th is outside", 500, 500, {{"Ann", 900}, {"Me", 500}}, 1001, 101, ">100", "old"},
        {"a best of 0 skips the outside test", 0, 5, {{"Ann", 9}, {"Me", 0}}, 1001, 2, "2", "1. Ann"},
        {"not found keeps the last rank", 40, 0, {{"Ann", 90}}, 7, 7, "old rank", "1. Ann"},
        {"an empty board rewrites nothing", 40, 0, {}, 1001, 1001, "old rank", "old"},
        {"a negative rank becomes outside", 40, 0, {{"Ann", 90}}, -1, 1001, ">100", "1. Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so that the name and best score saved by the previous one are
        // gone.
        PlayerPrefs::InstallFreshMemoryStore();
        SaveKeys::kUsername.Set("Me");
        SaveKeys::kHighscore1.Set(c.best);
        GameObject* o = GameObject::Create("Board");
        DisplayHighscores1* d = o->AddComponent<DisplayHighscores1>();
        Highscore1* h = o->AddComponent<Highscore1>();
        d->highscoresManager = h;
        d->highscoreNames = {MakeText("N0")};
        d->highscoreScores = {MakeText("S0")};
        // Marker texts, to tell a row or rank that was left alone from one that was rewritten.
        d->highscoreNames[0].Get()->text = "old";
        d->myRankText = MakeText("R");
        d->myRankText.Get()->text = "old rank";
        d->myRank = c.rankBefore;
        h->person99Score = c.person99;
        d->OnHighscoresDownloaded(List(c.rows));
        EXPECT_EQ(d->myRank, c.rank);
        EXPECT_EQ(d->myRankText.Get()->text, c.rankText);
        // Compares just the beginning, as long as the expected text, so whatever follows the name
        // in the row does not matter.
        EXPECT_EQ(d->highscoreNames[0].Get()->text.substr(0, std::string(c.firstRow).size()), c.firstRow);
    }
}

TEST_F(RankingTest, BoardTwoReadsItsOwnPair) {
    SaveKeys::kUsername.Set("Me");
    GameObject* o = GameObject::Create("Board2");
    DisplayHighscores2* d = o->AddComponent<DisplayHighscores2>();
    d->highscoreNames = {MakeText("N0")};
    d->highscoreScores = {MakeText("S0")};
    d->myRankText = MakeText("R");
    // The rows carry the second pair only. A display that read the first pair would find no name
    // and no rank.
    d->OnHighscoresDownloaded(List({{"Me", 12}}, false));
    EXPECT_EQ(d->highscoreNames[0].Get()->text, "1. Me");
    EXPECT_EQ(d->highscoreScores[0].Get()->text, "12");
    EXPECT_EQ(d->myRank, 1);
}

// Builds the name page with its input field, label, message texts and a wallet, then runs one
// frame so that the components have started before a test uses them.
class NamePageTest : public RankingTest {
  protected:
    void SetUp() override {
        RankingTest::SetUp();
        GameObject* p = GameObject::Create("player11");
        page = p->AddComponent<SavePlayerName>();
        playerText = MakeText("NameText");
        field = GameObject::Create("Field")->AddComponent<InputField>();
        field->textComponent = playerText;
        page->playerText = playerText;
        page->inputfieldName = field;
        page->screenText = MakeText("Screen");
        page->errText = MakeText("Err");
        namePage = GameObject::Create("Page");
        page->selctNamePage = namePage;
        wallet = GameObject::Create("Wallet")->AddComponent<ResourceManager>();
        engine.Frame(1.f / 60);
    }
    // Sets the field and its label together, so the page gets the same name from whichever it
    // reads.
    void Type(const std::string& t) {
        field->SetText(t);
        playerText->text = t;
    }
    SavePlayerName* page = nullptr;
    Text* playerText = nullptr;
    InputField* field = nullptr;
    GameObject* namePage = nullptr;
    ResourceManager* wallet = nullptr;
};

TEST_F(NamePageTest, ConfirmingWithoutAChangeOrOfflineDoesNothingElse) {
    SaveKeys::kUsername.Set("Me");
    Type("Me");
    page->saveName();
    EXPECT_FALSE(namePage->activeSelf()) << "the stored name just closes the page";

    // Opened again, because the first half closed it and the next check needs to see it stay open.
    namePage->SetActive(true);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Type("Other");
    // Provides an empty but present list, so that being offline is the one thing left that can
    // stop the save.
    page->highscoreForCheck1.emplace();
    page->saveName();
    EXPECT_TRUE(namePage->activeSelf());
    EXPECT_EQ(SaveKeys::kUsername.Get(), "Me");
}

// The list is left unset here, which differs from an empty one: without it the page cannot tell
// whether a name is taken, so it saves nothing and stays open.
TEST_F(NamePageTest, WithoutBoardOnesListNothingIsSaved) {
    namePage->SetActive(true);
    Type("Neo");
    page->saveName();
    EXPECT_FALSE(PlayerPrefs::HasKey("username"));
    EXPECT_TRUE(namePage->activeSelf());
}

TEST_F(NamePageTest, ThePromptGetsARandomNameThroughTheCheck) {
    // An empty list means that no name is taken, so the check lets the random name through.
    page->highscoreForCheck1.emplace();
    namePage->SetActive(true);
    Type("Choose name");
    page->saveName();
    const std::string name = SaveKeys::kUsername.Get();
    // An assertion, because the digits are cut off after these six letters below.
    ASSERT_EQ(name.rfind("Player", 0), 0u) << name;
    // Six letters and at most seven digits.
    EXPECT_LE(name.size(), 13u);
    // Turning the digits into a number and back must not change them: 042 would come back as 42.
    EXPECT_EQ(std::to_string(std::stoi(name.substr(6))), name.substr(6)) << "no leading zeros";
    EXPECT_FALSE(namePage->activeSelf());

    // With a name stored, an empty field puts the stored name back and stays open.
    namePage->SetActive(true);
    Type("");
    page->saveName();
    EXPECT_EQ(field->text(), name);
    EXPECT_TRUE(namePage->activeSelf());
}

TEST_F(NamePageTest, MaintenanceCodeGrantsItsAmountAndBlocksNames) {
    Settings::Set({{"prize", {{"maintenanceName", "keeper"}, {"maintenanceCode", "s3cret"}, {"maintenanceAmount", 500}}}});
    page->highscoreForCheck1.emplace();
    const int before = wallet->GetDiamond();
    // The wrong code goes first. It closes the page just like the right one but must pay nothing,
    // so the balance after both rounds is exactly one amount higher.
    for (const char* code : {"wrong", "s3cret"}) {
        namePage->SetActive(true);
        Type("keeper");
        // Confirming the maintenance name only switches to code entry: the page stays open and the
        // field is emptied for the code.
        page->saveName();
        EXPECT_TRUE(page->UserTrue);
        EXPECT_TRUE(namePage->activeSelf());
        EXPECT_EQ(field->text(), "");
        Type(code);
        page->saveName();
        EXPECT_FALSE(namePage->activeSelf());
    }
    EXPECT_EQ(wallet->GetDiamond(), before + 500);
    Type("Neo");
    page->saveName();
    EXPECT_FALSE(PlayerPrefs::HasKey("username")) << "no name is saved in code mode";
    // The code that was typed must not turn up in any captured log line.
    for (const LogLine& l : Log::Captured()) EXPECT_EQ(l.text.find("s3cret"), std::string::npos) << l.text;
}

TEST_F(NamePageTest, AnEmptyMaintenanceNameIsOff) {
    SaveKeys::kUsername.Set("Me");
    page->highscoreForCheck1.emplace();
    // SetUp left the settings empty, so no maintenance name is set. Confirming an empty field must
    // not count as entering it.
    Type("");
    page->saveName();
    EXPECT_FALSE(page->UserTrue);
}

TEST_F(RankingTest, PrizeNeedsATopTenRankAndPaysTheSkinWhenOwned) {
    ResourceManager* wallet = GameObject::Create("Wallet")->AddComponent<ResourceManager>();
    // A local object whose address is given to the gift manager, so it has to outlive the
    // GetGift() call. Open() marks the skin as owned, which turns the gift into its price in
    // diamonds.
    Cube skin;
    skin.itemKey = "giftSkin";
    skin.price = 300;
    skin.Open();
    GameObject* b = GameObject::Create("Boards");
    DisplayHighscores1* one = b->AddComponent<DisplayHighscores1>();
    DisplayHighscores2* two = b->AddComponent<DisplayHighscores2>();
    GiftManager* gift = GameObject::Create("Gift")->AddComponent<GiftManager>();
    gift->giftPage = GameObject::Create("GiftPage");
    gift->buttonGetGift = GameObject::Create("Claim");
    gift->text = MakeText("GiftText");
    gift->displayHighscores1 = one;
    gift->displayHighscores2 = two;
    gift->giftCube = &skin;
    // The message is looked up in the current language, so the language is fixed before the text
    // is compared.
    ASSERT_TRUE(Localization::SetCurrentLanguage("FA"));
    // The first rank past the top ten, and the two values that stand for a place outside the
    // board.
    for (int rank : {11, 101, 1001}) {
        one->myRank = two->myRank = rank;
        gift->GoToGiftMenu(true);
        EXPECT_FALSE(gift->buttonGetGift.Get()->activeSelf()) << rank;
        EXPECT_EQ(gift->text.Get()->text,
                  "اگر جزو ده نفر اول هستی، جایزه‌ات را دریافت کن");
    }
    // Only board one improves, while board two stays at 1001: one rank of 10 or better is enough.
    one->myRank = 10;
    gift->GoToGiftMenu(true);
    EXPECT_TRUE(gift->buttonGetGift.Get()->activeSelf());
    const int before = wallet->GetDiamond();
    gift->GetGift();
    // The prize itself is 100, and the skin already owned adds its price of 300.
    EXPECT_EQ(wallet->GetDiamond(), before + 100 + 300);
    EXPECT_EQ(SaveKeys::kIsGetGift.Get(), 1);
    gift->GoToGiftMenu(false);
    EXPECT_FALSE(gift->giftPage.Get()->activeSelf());
}

TEST_F(RankingTest, DigitsGoToTheirAnchors) {
    struct Case {
        int n;
        std::vector<std::string> anchors;  // the digit drawn under n1..n4, "" for none
        int c;
    };
    // Digits are placed from the units upwards: 305 puts 5 under n1, 0 under n2 and 3 under n3.
    // The counter ends one above the number of digits, and 0 still counts as one digit. With 98765
    // the leading 9 has no anchor and is not drawn, yet it is counted, which gives 6.
    const Case cases[] = {
        {0, {"0", "", "", ""}, 2},
        {7, {"7", "", "", ""}, 2},
        {305, {"5", "0", "3", ""}, 4},
        {98765, {"5", "6", "7", "8"}, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.n);
        Numbers3D* d = GameObject::Create("Digits")->AddComponent<Numbers3D>();
        d->isRecord = false;
        GameObject* anchors[4];
        Handle<GameObject>* slots[] = {&d->n1, &d->n2, &d->n3, &d->n4};
        for (int i = 0; i < 4; ++i)
            *slots[i] = anchors[i] = GameObject::Create(std::string("n").append(std::to_string(i + 1)));
        Handle<GameObject>* templates[] = {&d->no0, &d->no1, &d->no2, &d->no3, &d->no4,
                                           &d->no5, &d->no6, &d->no7, &d->no8, &d->no9};
        // Each template is named after its digit, so the name of a drawn copy tells which digit it
        // is.
        for (int i = 0; i < 10; ++i) *templates[i] = GameObject::Create(std::to_string(i));
        d->SortNo(k.n);
        EXPECT_EQ(d->c, k.c);
        for (int i = 0; i < 4; ++i) {
            const Transform& t = anchors[i]->transform();
            // Reads the first letter of the child's name only, so a suffix added to the copy does
            // no harm. An anchor without children counts as empty.
            EXPECT_EQ(t.childCount() == 0 ? std::string() : t.GetChild(0)->gameObject().name.substr(0, 1), k.anchors[static_cast<size_t>(i)]);
        }
    }
}

TEST_F(RankingTest, AttentionMarkerStaysOffOnceUsed) {
    // Stored before the component is created, so its first frame already finds the flag.
    SaveKeys::kAttentionUsed.Set(1);
    CupAttentionManager* m = GameObject::Create("Cup")->AddComponent<CupAttentionManager>();
    m->attention = GameObject::Create("Marker");
    engine.Frame(1.f / 60);
    EXPECT_FALSE(m->attention.Get()->activeSelf());
}

}  // namespace
