// A process killed at any moment while saving leaves a file that loads and holds either the
// record it was replacing or the one it was writing.
#include "game/save/PersitantDataUtils.h"
#include "game/save/SavedData.h"
#include "game/testing/TempFolder.h"

#include <csignal>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace horde {
namespace {

// Everything in the record follows from k, so the reader can take k from the currency count,
// rebuild the whole record and compare. List sizes change with k, which makes the file length
// vary: k = 31 gives 21 levels and 1 skin.
SavedData MakeRecord(int64_t k) {
    SavedData d;
    d.inventory.SetCount(SavedDataTUType::CURRENCY, k);
    d.inventory.SetCount(SavedDataTUType::LEVEL_IDX, k % 97);
    for (int i = 0; i < 20 + static_cast<int>(k % 30); ++i) {
        d.levelsData.push_back({k * i, i % 4});
    }
    d.playerSkins.currentId = "skin" + std::to_string(k % 7);
    for (int i = 0; i < static_cast<int>(k % 5); ++i) {
        d.playerSkins.customizablesList.push_back(
            {{"skin" + std::to_string(i), false, true}, std::to_string(k)});
    }
    d.playerRank = static_cast<int32_t>(k % 5000) + 1;
    d.lastIdleGetTime = k * 10000000;
    return d;
}

// Runs in the child. A number is sent only after its save has returned, so each number read by the
// parent stands for a completed save. _exit leaves without running the exit handlers copied from
// the parent.
[[noreturn]] void SaveForever(int64_t first, int reportFd) {
    for (int64_t k = first;; ++k) {
        if (!PersitantDataUtils::SaveData("save.json", MakeRecord(k))) {
            _exit(2);
        }
        if (write(reportFd, &k, sizeof k) != static_cast<ssize_t>(sizeof k)) {
            _exit(3);
        }
    }
}

TEST(SaveKillTest, FileSurvivesSigkillAtRandomMoments) {
    test::TempFolder folder;
    PersitantDataUtils::SetPersistentDataPath(folder.path());
    ASSERT_TRUE(PersitantDataUtils::SaveData("save.json", MakeRecord(0)));

    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> delayUs(0, 1500);
    int64_t onDisk = 0;
    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(onDisk + 1, fds[1]);
        }
        // The parent must close its copy of the write end, or the draining loop below would never
        // see the end of the pipe.
        close(fds[1]);
        // Let at least one save complete so that every kill lands among saves, whatever the load
        // of the machine.
        int64_t lastReported = onDisk;
        ASSERT_EQ(read(fds[0], &lastReported, sizeof lastReported),
                  static_cast<ssize_t>(sizeof lastReported));
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself with status " << status;

        int64_t k = 0;
        // Reads the reports still waiting in the pipe after the kill; the last one is the newest
        // completed save.
        while (read(fds[0], &k, sizeof k) == static_cast<ssize_t>(sizeof k)) {
            lastReported = k;
        }
        close(fds[0]);

        SavedData loaded;
        ASSERT_TRUE(PersitantDataUtils::LoadData("save.json", loaded)) << "after kill " << round;
        const int64_t found = loaded.inventory.GetCount(SavedDataTUType::CURRENCY);
        // The kill can fall between a finished save and its report, so the file may be one record
        // ahead.
        ASSERT_TRUE(found == lastReported || found == lastReported + 1)
            << "after kill " << round << ": file holds " << found << ", last completed save " << lastReported;
        ASSERT_EQ(loaded, MakeRecord(found)) << "after kill " << round;
        // The next child starts one above the record found, so numbers keep rising across rounds.
        onDisk = found;
    }
}

} // namespace
} // namespace horde
