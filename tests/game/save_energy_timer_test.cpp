/*
 * Tests the timer that grants one energy per 15 minutes, both for time spent away and while the
 * game runs. A test stores the energy and a time stamp, opens the menu and compares the remaining
 * time, the stamp and the log lines. Two clocks are involved: frames advance the countdown, while
 * the device clock moves only when a test changes `now`. Wallet changes reach the timer through
 * RestartTimer(), which switches it off once energy is no longer low.
 */
#include <string>

#include "save_energy_fixture.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::test;

namespace {

constexpr int64_t kMinute = 60 * kTicksPerSecond;

// One absence: what was stored before the menu opens, and the payment and timer state expected
// after its first frame.
struct CatchUpCase {
    const char* what;
    int energy;
    int64_t away;    // ticks since the stored time stamp
    int paid;        // bonus energy added at scene start; 0 for none
    float leftTime;  // seconds to the next bonus right after scene start
    bool timerOn;
};

TEST_F(EnergyTest, CatchUpPaysWhatAccruedWhileAwayButNeverBeyondFifteen) {
    // 45 minutes are worth three periods, but 13 + 3 would pass 15, so only 2 are paid, and with
    // 14 only 1. After 14:59 the rest is 900 - 899 = 1 s. A clock set back an hour gives a
    // negative absence, so the wait grows to 4500 s.
    const CatchUpCase cases[] = {
        {"45 minutes with 10", 10, 45 * kMinute, 3, 900.f, false},
        {"45 minutes with 13", 13, 45 * kMinute, 2, 900.f, false},
        {"45 minutes with 14", 14, 45 * kMinute, 1, 900.f, false},
        {"15 minutes with 0", 0, 15 * kMinute, 1, 900.f, false},
        {"14:59 with 0", 0, 14 * kMinute + 59 * kTicksPerSecond, 0, 1.f, true},
        // Fractions of a second are dropped before dividing: 14:59.9 is still 899 whole seconds.
        {"14:59.9 with 3", 3, 15 * kMinute - kTicksPerSecond / 10, 0, 1.f, true},
        {"a clock set back an hour", 5, -60 * kMinute, 0, 900.f + 3600.f, true},
    };
    for (const CatchUpCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Store, log and engine are renewed for each case, since the long-lived timer and its
        // stamp would otherwise carry over.
        PlayerPrefs::InstallFreshMemoryStore();
        Log::BeginCapture();
        MakeEngine();
        PlayerPrefs::SetInt("Energy", c.energy);
        StoreLastTime(now - c.away);
        OpenMenu();

        const std::string paidLine = "Added +" + std::to_string(c.paid) + " Energy";
        EXPECT_EQ(CountLog(paidLine), c.paid > 0 ? 1 : 0);
        // The stamp moves to the present only when something was paid. Otherwise the old one
        // stays, so the part of a period already waited is not lost.
        EXPECT_EQ(timer->lastTimeGetBonusEnergyTemp, c.paid > 0 ? now : now - c.away);
        EXPECT_EQ(StoredLastTime(), std::to_string(c.paid > 0 ? now : now - c.away));
        // The first frame's own step has already taken 1/60 s off a running countdown.
        EXPECT_NEAR(timer->leftTime, c.leftTime - (c.timerOn ? kEnergyFrame : 0.f), 1e-3f);
        EXPECT_EQ(timer->TimerEnable(), c.timerOn);
        // Even a payment of 1 makes the wallet report the largest int, which is why the timer is
        // off after every paid case.
        EXPECT_EQ(ResourceManager::Instance->GetEnergy(), c.paid > 0 ? 2147483647 : c.energy);
        EXPECT_EQ(TimerText().gameObject().activeSelf(), c.timerOn);
    }
}

TEST_F(EnergyTest, ARunningCountdownPaysOneEnergyWhenItPassesZeroAndTheWalletStopsIt) {
    PlayerPrefs::SetInt("Energy", 0);
    StoreLastTime(now - (14 * kMinute + 59 * kTicksPerSecond));
    OpenMenu();
    int changes = 0;
    timer->onTimerEnableChange.AddListener([&] { ++changes; });

    // 54 frames, which leaves the 1 s countdown just short of zero.
    Run(0.9f);
    EXPECT_EQ(CountLog("Added +1 Energy"), 0);
    EXPECT_TRUE(timer->TimerEnable());

    // Running frames does not move the device clock. Moving it by hand makes the new stamp differ
    // from the time at which the menu opened.
    now += 2 * kTicksPerSecond;
    Run(0.2f);
    EXPECT_EQ(CountLog("Added +1 Energy"), 1);
    // The grant changes the wallet, which calls RestartTimer() once: the countdown is set back to
    // 900 s and the timer switched off.
    EXPECT_EQ(CountLog("RestartTimer() Called"), 1);
    EXPECT_EQ(StoredLastTime(), std::to_string(now));
    EXPECT_EQ(timer->lastTimeGetBonusEnergyTemp, now);
    EXPECT_FLOAT_EQ(timer->leftTime, 900.f);
    EXPECT_FALSE(timer->TimerEnable());
    EXPECT_GE(changes, 1);
    EXPECT_FALSE(TimerText().gameObject().activeSelf());
    EXPECT_EQ(ResourceManager::Instance->GetEnergy(), 2147483647);

    Run(2.f);  // switched off for good: nothing counts down any more
    EXPECT_EQ(CountLog("Added +1 Energy"), 1);
    EXPECT_FLOAT_EQ(timer->leftTime, 900.f);
}

TEST_F(EnergyTest, AFreshInstallStampsNowCountsFromAFullPeriodAndStopsAtTheFirstGrant) {
    // Nothing is stored yet, so the timer starts from the present and owes no bonus.
    OpenMenu();
    EXPECT_EQ(StoredLastTime(), std::to_string(now));
    EXPECT_TRUE(timer->TimerEnable());
    EXPECT_TRUE(TimerText().gameObject().activeSelf());
    Run(0.5f);
    // About half a second is gone from 900 s, and the fraction is cut off.
    EXPECT_EQ(TimerText().text, "14m 59s");
    EXPECT_EQ(CountLog("Added +0 Energy"), 0);

    ResourceManager::Instance->AddEnergy(17);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "RestartTimer() Called"));
    EXPECT_FALSE(timer->TimerEnable());
    EXPECT_FALSE(TimerText().gameObject().activeSelf());
    // Keeps the last text, to show that a stopped timer no longer rewrites it.
    const std::string shown = TimerText().text;
    Run(1.f);
    EXPECT_EQ(TimerText().text, shown);  // no longer refreshed
}

TEST_F(EnergyTest, WithFifteenOrMoreAtStartTheTimerStaysOffAndReadsNoTimeStamp) {
    // 15 is the limit itself and already counts as enough, so no stamp is read or written.
    PlayerPrefs::SetInt("Energy", 15);
    OpenMenu();
    EXPECT_FALSE(timer->TimerEnable());
    EXPECT_FALSE(PlayerPrefs::HasKey("LastTimeGetEnergy"));
    EXPECT_FALSE(TimerText().gameObject().activeSelf());
}

TEST_F(EnergyTest, RestartTimerRestartsAnIdleTimerOnlyWhenEnergyIsLow) {
    PlayerPrefs::SetInt("Energy", 20);
    OpenMenu();
    ASSERT_FALSE(timer->TimerEnable());

    now += 7 * kMinute;
    // Goes straight to the store without a wallet event, so the timer learns of the low energy
    // only through the call below.
    PlayerPrefs::SetInt("Energy", 14);
    timer->RestartTimer();
    EXPECT_TRUE(timer->TimerEnable());
    EXPECT_EQ(StoredLastTime(), std::to_string(now));
    EXPECT_EQ(timer->lastTimeGetBonusEnergyTemp, now);
    EXPECT_FLOAT_EQ(timer->leftTime, 900.f);
    EXPECT_TRUE(TimerText().gameObject().activeSelf());

    // Already running with low energy: nothing changes, not even the stamp.
    Run(1.f);
    const int64_t stamped = now;
    // Moves the clock again, so a stamp wrongly rewritten by the second call would show.
    now += kMinute;
    timer->RestartTimer();
    EXPECT_TRUE(timer->TimerEnable());
    EXPECT_EQ(StoredLastTime(), std::to_string(stamped));
    // One second has run off the 900 s, and the call did not start the countdown over.
    EXPECT_NEAR(timer->leftTime, 899.f, 1e-3f);

    PlayerPrefs::SetInt("Energy", 15);
    timer->RestartTimer();
    EXPECT_FALSE(timer->TimerEnable());
    // Each of the three calls leaves a log line, including the one that changed nothing.
    EXPECT_EQ(CountLog("RestartTimer() Called"), 3);
}

TEST_F(EnergyTest, AnUnreadableOrOutOfRangeTimeStampIsReplacedByNowWithAWarning) {
    struct Case {
        const char* stamp;
        const char* warning;
    };
    const Case cases[] = {
        {"12:30 yesterday", "LastTimeGetEnergy is not a tick count: \"12:30 yesterday\"; using the current time"},
        // Tick counts no clock can give: before year 1 or after year 9999; the first overflowed the countdown.
        {"-9223372036854775800", "LastTimeGetEnergy is out of range: \"-9223372036854775800\"; using the current time"},
        {"-1", "LastTimeGetEnergy is out of range: \"-1\"; using the current time"},
        {"9223372036854775807", "LastTimeGetEnergy is out of range: \"9223372036854775807\"; using the current time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        // The store is kept between cases, so the energy and the stamp are written again below,
        // before the menu opens and the new timer reads them.
        MakeEngine();
        Log::BeginCapture();
        PlayerPrefs::SetInt("Energy", 2);
        PlayerPrefs::SetString("LastTimeGetEnergy", c.stamp);
        OpenMenu();
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.warning));
        EXPECT_EQ(StoredLastTime(), std::to_string(now));
        EXPECT_TRUE(timer->TimerEnable());
        // The wide tolerance leaves room for the first frame; the point is that a full period is
        // left.
        EXPECT_NEAR(timer->leftTime, timer->timeWaitToGetEnergy, 0.1f);
        EXPECT_EQ(CountLog("Added +0 Energy"), 0);
    }
}

TEST_F(EnergyTest, ASecondTimerInALaterSceneRemovesItselfAndTheFirstKeepsCounting) {
    PlayerPrefs::SetInt("Energy", 0);
    OpenMenu();
    Run(1.f);
    // Read just before the scene change, to show that the countdown goes on from here.
    const float left = timer->leftTime;

    // This scene brings its own timer with a period of 5 s. The period of 900 s checked below
    // proves that the first one stayed.
    ASSERT_TRUE(engine->LoadSceneNow("Other"));
    engine->Frame(kEnergyFrame);
    EXPECT_EQ(PeriodicEnergyBonus::Instance, timer);
    EXPECT_EQ(GameObject::FindObjectsOfType<PeriodicEnergyBonus>().size(), 1u);
    EXPECT_FLOAT_EQ(timer->timeWaitToGetEnergy, 900.f);
    // Just one frame further: loading the scene neither restarts nor pauses the countdown.
    EXPECT_NEAR(timer->leftTime, left - kEnergyFrame, 1e-3f);
    EXPECT_TRUE(timer->TimerEnable());

    // The first timer still hears the wallet.
    ResourceManager::Instance->AddEnergy(1);
    EXPECT_FALSE(timer->TimerEnable());
}

}  // namespace
