/*
 * Checks what the menu shows for energy and diamonds, and the exchange of one for the other.
 * Values are put into the preference store before the menu opens, then changed through the wallet,
 * whose events must refresh the counters without another frame. The countdown text is the
 * exception: it is rewritten by the physics step, so its test has to run frames.
 */
#include <string>

#include "game/save/convert_menu.h"
#include "game/save/extra_diamond_content.h"
#include "save_energy_fixture.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::test;

namespace {

TEST(EnergyCountdownText, ShowsWholeMinutesAndSecondsFromOneMinuteUp) {
    // The fraction is cut off towards zero, not rounded: 899.5 gives 14 minutes and 59 seconds,
    // and -0.7 gives 0. Minutes do not roll over into hours, so 4500 s stays at 75 minutes.
    const struct {
        float leftTime;
        const char* text;
    } cases[] = {
        {59.9f, "59s"}, {60.f, "1m 0s"}, {900.f, "15m 0s"}, {899.5f, "14m 59s"}, {125.f, "2m 5s"},
        {0.5f, "0s"},   {0.f, "0s"},     {-0.7f, "0s"},     {-3.5f, "-3s"},      {4500.f, "75m 0s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leftTime);
        EXPECT_EQ(EnergyMonitor::FormatLeftTime(c.leftTime), c.text);
    }
    // Far beyond an int (a clock set back by centuries) saturates instead of overflowing.
    EXPECT_EQ(EnergyMonitor::FormatLeftTime(1e12f), "35791394m 7s");
}

TEST_F(EnergyTest, TheCountdownTextFollowsTheTimerEveryPhysicsStep) {
    PlayerPrefs::SetInt("Energy", 0);
    StoreLastTime(now - (14 * 60 + 0) * kTicksPerSecond);  // 60 s left
    OpenMenu();
    // Set to exactly 60, because the frame inside OpenMenu has already taken a little off.
    timer->leftTime = 60.f;
    // Long enough for a physics step; a frame of 1/60 s might pass without one.
    engine->Frame(0.02f);
    // The frame's physics step runs before the timer's per-frame step takes its share off.
    EXPECT_EQ(TimerText().text, "1m 0s");
    timer->leftTime = 59.9f;
    engine->Frame(0.02f);
    EXPECT_EQ(TimerText().text, "59s");
}

TEST_F(EnergyTest, TheEnergyCounterAlwaysShowsTheInfinityPicture) {
    PlayerPrefs::SetInt("Energy", 3);
    OpenMenu();
    Image& infinite = *energyMonitor->InfiniteImage.Get();
    Text& number = *energyMonitor->energyText.Get();
    EXPECT_TRUE(infinite.gameObject().activeSelf());
    EXPECT_FALSE(number.gameObject().activeSelf());

    // Swaps the two by hand, so the checks after the spend show that the energy change itself puts
    // the picture back.
    infinite.gameObject().SetActive(false);
    number.gameObject().SetActive(true);
    ResourceManager::Instance->DecreaseEnergy(1);
    EXPECT_TRUE(infinite.gameObject().activeSelf());
    EXPECT_FALSE(number.gameObject().activeSelf());
}

TEST_F(EnergyTest, TheDiamondCounterFollowsEveryAddAndSpendAtOnce) {
    PlayerPrefs::SetInt("Diamond", 12);
    OpenMenu();
    Text& text = *diamondMonitor->diamondText.Get();
    EXPECT_EQ(text.text, "12");
    ResourceManager::Instance->AddDiamond(30);
    EXPECT_EQ(text.text, "42");
    ResourceManager::Instance->DecreaseDiamond(40);
    EXPECT_EQ(text.text, "2");
    ResourceManager::Instance->DecreaseDiamond(3);  // refused
    EXPECT_EQ(text.text, "2");
}

TEST_F(EnergyTest, ConvertingSpendsFiveDiamondsForEnergyOnlyWhenTheWalletGrantsThem) {
    PlayerPrefs::SetInt("Diamond", 9);
    PlayerPrefs::SetInt("Energy", 20);
    OpenMenu();
    ConvertMenu* converter = GameObject::Create("Converter")->AddComponent<ConvertMenu>();
    int refusals = 0, energyChanges = 0;
    // Added after the menu has opened, so changes made during start-up are not counted.
    ResourceManager::Instance->onDecreaseDiamondFaild.AddListener([&] { ++refusals; });
    ResourceManager::Instance->onEnergyChange.AddListener([&] { ++energyChanges; });

    converter->ConvertDiamondToEnergy();
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 4);
    // Once energy has been granted the wallet reports the largest int, whatever was stored before.
    EXPECT_EQ(ResourceManager::Instance->GetEnergy(), 2147483647);
    EXPECT_EQ(energyChanges, 1);
    EXPECT_EQ(diamondMonitor->diamondText.Get()->text, "4");

    // Written straight to the store, which raises no event, so energyChanges must still be 1 at
    // the end. With 4 diamonds left the price of 5 is refused and neither balance moves.
    PlayerPrefs::SetInt("Energy", 20);
    converter->ConvertDiamondToEnergy();
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 4);
    EXPECT_EQ(ResourceManager::Instance->GetEnergy(), 20);
    EXPECT_EQ(energyChanges, 1);
}

TEST_F(EnergyTest, TheExtraDiamondPictureFollowsTheStoredLanguage) {
    const struct {
        const char* language;  // nullptr: never stored
        const char* shown;
    } cases[] = {
        {"EN", "diamonds_en"}, {nullptr, "diamonds_fa"}, {"DE", "diamonds_fa"}, {"en", "diamonds_fa"}};
    OpenMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language ? c.language : "absent");
        if (c.language)
            PlayerPrefs::SetString("language", c.language);
        else
            PlayerPrefs::DeleteKey("language");
        GameObject* object = GameObject::Create("ExtraDiamond");
        Image* image = object->AddComponent<Image>();
        auto* content = object->AddComponent<ExtraDiamondContent>();
        content->english = "diamonds_en";
        content->farsi = "diamonds_fa";
        content->contentImage = image;
        // The picture is chosen when the component starts, so the language has to be stored before
        // this frame.
        engine->Frame(kEnergyFrame);
        EXPECT_EQ(image->sprite, c.shown);
        EXPECT_EQ(content->isEnglish, std::string(c.shown) == "diamonds_en");
        GameObject::Destroy(object);
    }
}

}  // namespace
