/*
 * A forked child writes numbered keys to a store and sends each index down a pipe once that write
 * has returned. The parent kills it with SIGKILL after a random number of reports, reopens the
 * same directory and checks that each reported key still holds its value. Both processes derive
 * key and value from the index alone, so nothing else has to cross the pipe. A write cut off
 * before its report is not checked.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "tests/unit/store/temp_dir.h"

namespace marbo {
namespace {

std::string KeyFor(int32_t index) {
    return "key" + std::to_string(index);
}
std::string TextFor(int32_t index) {
    // The tail of dots varies from 0 to 96 characters, so row sizes differ: index 97 gets none and
    // index 99 gets two.
    return "value of " + std::to_string(index) + std::string(index % 97, '.');
}

/// Child side: writes keys 0, 1, 2... (even ones as ints, odd ones as strings) and reports each index
/// on the pipe once its write has returned. Never returns.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, int reportFd) {
    KeyValueStore::OpenResult opened = KeyValueStore::Open(dir);
    // _exit skips the exit handlers that fork copied from the test process. Each failure has its
    // own code, which ends up in the status the parent prints.
    if (!opened) _exit(2);
    for (int32_t i = 0; i < 10'000'000; ++i) {
        const bool written = i % 2 == 0 ? opened.store->SetInt(KeyFor(i), i * 7)
                                        : opened.store->SetString(KeyFor(i), TextFor(i));
        if (!written) _exit(3);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(5);
}

/// Parent side: reads reports until `killAfter` have arrived, kills the child with SIGKILL, then drains
/// what it reported before it died. Returns every reported index.
std::vector<int32_t> KillAfterReports(pid_t child, int readFd, int killAfter, int& status) {
    std::vector<int32_t> reported;
    int32_t index = 0;
    bool killed = false;
    // The loop ends at end of file, which comes when the child's death closes the last write end,
    // so reports still buffered in the pipe at the kill are read too.
    while (read(readFd, &index, sizeof index) == sizeof index) {
        reported.push_back(index);
        if (!killed && static_cast<int>(reported.size()) >= killAfter) {
            kill(child, SIGKILL);
            killed = true;
        }
    }
    waitpid(child, &status, 0);
    return reported;
}

TEST(CrashDurability, KillDuringWriteLoopLosesNoCommittedKey) {
    std::random_device device;
    const unsigned seed = device();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killPoint(1, 4000);
    Log::SetQuiet(true);
    Log::BeginCapture();
    for (int trial = 0; trial < 8; ++trial) {
        const int killAfter = killPoint(random);
        SCOPED_TRACE("random seed " + std::to_string(seed) + ", trial " + std::to_string(trial) +
                     ", kill after " + std::to_string(killAfter) + " reports");
        testing::TempDir dir;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(dir.Path(), fds[1]);
        }
        // If the parent kept its own write end open, the read loop would never see end of file.
        close(fds[1]);
        int status = 0;
        const std::vector<int32_t> reported = KillAfterReports(child, fds[0], killAfter, status);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended by itself with status " << status;
        ASSERT_GE(static_cast<int>(reported.size()), killAfter);

        KeyValueStore::OpenResult opened = KeyValueStore::Open(dir.Path());
        ASSERT_TRUE(opened) << opened.error;
        EXPECT_TRUE(opened.movedAside.empty()) << "the store must read back as sound after the kill";
        int lost = 0;
        for (int32_t i : reported) {
            // Neither default can pass for a stored value: i * 7 is never negative and TextFor is
            // never empty.
            const bool intact = i % 2 == 0 ? opened.store->GetInt(KeyFor(i), -1) == i * 7
                                           : opened.store->GetString(KeyFor(i)) == TextFor(i);
            if (!intact) ++lost;
        }
        EXPECT_EQ(lost, 0) << "of " << reported.size() << " reported writes";
    }
    Log::EndCapture();
    Log::SetQuiet(false);
    EXPECT_TRUE(Log::Captured().empty());
}

}  // namespace
}  // namespace marbo
