/*
 * Exercises the main menu's two ranking boards, name page and prize against a dev server, on
 * objects the fixture builds in code. Each test calls BuildMenu, drives the components directly
 * and runs frames with PumpUntilIdle until the game's client has no request in flight. Results are
 * then read from the displays, the saved keys or, through Rows, the server itself. Boards 0 and 1
 * in Seed and Rows are the fixture's board1 and board2.
 */
#include "game/skins/cube.h"
#include "game/online/gift_manager.h"
#include "game/save/resource_manager.h"
#include "game/save/save_keys.h"
#include "tests/net/online_fixture.h"

namespace marbo::game::test {
namespace {

TEST_F(OnlineTest, UploadsRanksAndRenamesOnBothBoards) {
    Seed(0, "Ann", 90);
    Seed(0, "Bob", 80);
    Seed(0, "Cy", 10);
    Seed(1, "Ann", 9);
    SaveKeys::kUsername.Set("Zed Z");
    SaveKeys::kHighscore1.Set(55);
    SaveKeys::kHighscore2.Set(7);
    BuildMenu();
    PumpUntilIdle();
    EXPECT_EQ(Row(*display1, 0), "1. Ann 90");
    EXPECT_EQ(display1->myRank, 1001) << "not on the board yet";

    board1->AddPlayerHighScore();
    board2->AddPlayerHighScore();
    // The uploads have to finish before the displays ask again, or the lists could be fetched
    // without the new rows.
    PumpUntilIdle();
    display1->RefreshNow();
    display2->RefreshNow();
    PumpUntilIdle();
    // Row counts from 0 and ranks from 1: 55 falls between Bob's 80 and Cy's 10, giving index 2
    // and rank 3.
    EXPECT_EQ(Row(*display1, 2), "3. Zed Z 55");
    EXPECT_EQ(display1->myRank, 3);
    EXPECT_EQ(RankText(*display1), "3");
    EXPECT_EQ(display2->myRank, 2);
    EXPECT_EQ(Row(*display2, 1), "2. Zed Z 7");
    // Four entries leave the fifth row unused; Row joins name and score with a space, so a lone
    // space means both texts are empty.
    EXPECT_EQ(Row(*display1, 4), " ") << "rows past the list keep their text";

    // A second upload of a lower best keeps the higher score.
    SaveKeys::kHighscore1.Set(20);
    board1->AddPlayerHighScore();
    PumpUntilIdle();

    // The slash would split the /add/name/score path and ü is not ASCII, so the name arrives whole
    // only if it is escaped on the way.
    Type("Neo/1 ü");
    page->saveName();
    PumpUntilIdle();
    EXPECT_EQ(SaveKeys::kUsername.Get(), "Neo/1 ü");
    EXPECT_FALSE(namePage->activeSelf());
    // The old name's 55 goes with it; the new name carries the stored best of each board.
    EXPECT_EQ(Rows(0), "Ann:90,Bob:80,Neo/1 ü:20,Cy:10");
    EXPECT_EQ(Rows(1), "Ann:9,Neo/1 ü:7");
}

TEST_F(OnlineTest, ANameHeldOnEitherBoardIsRefusedAndForgotten) {
    Seed(0, "Ann", 90);
    Seed(1, "Bea", 5);
    SaveKeys::kUsername.Set("Zed");
    BuildMenu();
    namePage->SetActive(true);
    PumpUntilIdle();
    for (const char* taken : {"Ann", "Bea"}) {
        SCOPED_TRACE(taken);
        // A refusal removes the stored name, so the second round needs it put back.
        SaveKeys::kUsername.Set("Zed");
        Type(taken);
        page->saveName();
        EXPECT_EQ(page->errText.Get()->text, "This name exists");
        EXPECT_FALSE(PlayerPrefs::HasKey("username"));
        EXPECT_TRUE(namePage->activeSelf());
        PumpUntilIdle();
    }
    EXPECT_EQ(Rows(0), "Ann:90") << "nothing was added";
    EXPECT_EQ(Rows(1), "Bea:5");
}

TEST_F(OnlineTest, BeyondTheHundredthShowsOutsideAndKeepsTheRows) {
    std::vector<std::pair<std::string, int>> rows;
    for (int i = 0; i < 100; ++i) rows.emplace_back("P" + std::to_string(i), 1000 + i);
    SeedMany(0, rows);
    SaveKeys::kUsername.Set("Me");
    SaveKeys::kHighscore1.Set(1000);  // a tie with the 100th
    BuildMenu();
    // Set before any frame runs, so the check below notices if the display writes its rows for a
    // player ranked outside the list.
    display1->highscoreNames[0].Get()->text = "kept";
    PumpUntilIdle();
    EXPECT_EQ(board1->person99Score, 1000);
    EXPECT_EQ(display1->myRank, 101);
    EXPECT_EQ(RankText(*display1), ">100");
    EXPECT_EQ(display1->highscoreNames[0].Get()->text, "kept");
    EXPECT_EQ(board1->highscoresList.size(), 100u);
    EXPECT_EQ(board2->person99Score, 0) << "board 2 has fewer than 100 entries";
}

TEST_F(OnlineTest, TopTenOnEitherBoardClaimsThePrizeOnce) {
    // Seed waits for each answer, so rows arrive in a fixed order, which matters for ties. With
    // scores from 100 down to 89, P8 holds 92, and the later 92 of "Me" comes after nine players.
    for (int i = 0; i < 12; ++i) Seed(1, "P" + std::to_string(i), 100 - i);
    Seed(1, "Me", 92);  // rank 10 on board 2, after the earlier 92
    SaveKeys::kUsername.Set("Me");
    SaveKeys::kHighscore2.Set(92);
    ResourceManager* wallet = GameObject::Create("Wallet")->AddComponent<ResourceManager>();
    BuildMenu();
    Cube skin;
    skin.itemKey = "giftSkin";
    skin.price = 300;
    GiftManager* gift = GameObject::Create("Gift")->AddComponent<GiftManager>();
    gift->giftPage = GameObject::Create("GiftPage");
    gift->buttonGetGift = GameObject::Create("Claim");
    gift->text = MakeText("GiftText");
    gift->displayHighscores1 = display1;
    gift->displayHighscores2 = display2;
    gift->giftCube = &skin;
    PumpUntilIdle();
    ASSERT_EQ(display2->myRank, 10);
    SaveKeys::kLanguage.Set("EN");
    gift->GoToGiftMenu(true);
    EXPECT_TRUE(gift->buttonGetGift.Get()->activeSelf());
    EXPECT_EQ(gift->text.Get()->text, "well done. your gift is ready.");
    const int before = wallet->GetDiamond();
    gift->GetGift();
    // Exactly 100 more: the skin opens without its price of 300 being taken.
    EXPECT_EQ(wallet->GetDiamond(), before + 100);
    EXPECT_TRUE(skin.IsOpen());
    gift->GoToGiftMenu(true);
    EXPECT_FALSE(gift->buttonGetGift.Get()->activeSelf());
    EXPECT_EQ(gift->text.Get()->text, "You had already received.");
}

TEST_F(OnlineTest, UploadRulesForBestAndMissingName) {
    BuildMenu();
    int pagesOpened = 0;
    GameObject* button = GameObject::Create("SetName");
    button->AddComponent<Button>()->onClick.AddListener([&] { ++pagesOpened; });
    board1->setUserNameButton = button;
    SaveKeys::kHighscore1.Set(1999);
    SaveKeys::kHighscore2.Set(1998);
    board1->AddPlayerHighScore();
    board2->AddPlayerHighScore();
    PumpUntilIdle();
    EXPECT_EQ(pagesOpened, 1) << "board 1 opens the name page when no name is stored";
    EXPECT_EQ(Rows(0), "") << "1999 is never uploaded";
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Error uploading: HTTP 400")) << "board 2 sent the empty name";
    SaveKeys::kUsername.Set("Max");
    // With a name stored the same call succeeds, so the 400 above came from the empty name and not
    // from the score of 1998.
    board2->AddPlayerHighScore();
    PumpUntilIdle();
    EXPECT_EQ(Rows(1), "Max:1998");
}

}  // namespace
}  // namespace marbo::game::test
