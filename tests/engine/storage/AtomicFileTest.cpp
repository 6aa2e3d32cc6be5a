/*
 * Checks that an atomic write replaces a file's whole contents, can keep the previous contents as
 * a backup, and on failure returns false with the target untouched. Each test works in its own
 * TempFolder, whose Files() listing shows that no temporary stays beside the target. The data
 * folder test changes process-wide state, an override path and XDG_DATA_HOME, so it undoes both
 * before it ends.
 */
#include "engine/storage/AtomicFile.h"

#include "TempFolder.h"
#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using enginetest::TempFolder;

TEST(AtomicFile, WritesReplacesAndLeavesNoTemporary) {
    TempFolder dir;
    const auto file = dir / "save.json";
    EXPECT_FALSE(engine::ReadFile(file).has_value());
    ASSERT_TRUE(engine::WriteFileAtomic(file, "first"));
    ASSERT_TRUE(engine::WriteFileAtomic(file, "second, longer than the first"));
    EXPECT_EQ(engine::ReadFile(file), "second, longer than the first");
    // Compares the exact listing, so a leftover temporary would show up as a second name. It has
    // to run before the nested write below, which adds the folder "a" to the same listing.
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"save.json"}));

    // Into a folder that does not exist yet.
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "a/b/c.txt", std::string("\0bin\n", 5)));
    // The length 5 is given explicitly because the data starts with a zero byte; built from the
    // bare literal, the string would be empty.
    EXPECT_EQ(engine::ReadFile(dir / "a/b/c.txt"), std::string("\0bin\n", 5));
}

TEST(AtomicFile, BackupKeepsThePreviousContents) {
    TempFolder dir;
    const auto file = dir / "save.json";
    ASSERT_TRUE(engine::WriteFileAtomic(file, "v1", {.keepBackup = true}));
    EXPECT_FALSE(engine::ReadFile(engine::BackupPathOf(file)).has_value()) << "nothing to back up yet";
    ASSERT_TRUE(engine::WriteFileAtomic(file, "v2", {.keepBackup = true}));
    ASSERT_TRUE(engine::WriteFileAtomic(file, "v3", {.keepBackup = true}));
    EXPECT_EQ(engine::ReadFile(file), "v3");
    // The backup is one generation deep: writing v3 puts v2 there, and v1 is gone.
    EXPECT_EQ(engine::ReadFile(engine::BackupPathOf(file)), "v2");
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"save.json", "save.json.bak"}));
}

TEST(AtomicFile, FailedWriteReportsAndLeavesTheTargetAndNoTemporary) {
    engine::LogCapture capture;
    TempFolder dir;
    // A folder in the way: the final rename must fail.
    std::filesystem::create_directories(dir / "taken" / "inside");
    EXPECT_FALSE(engine::WriteFileAtomic(dir / "taken", "data"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inside"));
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"taken"}));
    EXPECT_GE(capture.Count(engine::LogLevel::Error, "cannot write"), 1);

    EXPECT_FALSE(engine::WriteFileAtomic("", "data"));
}

TEST(DataFolder, OverrideAndDefaultLocations) {
    TempFolder dir;
    engine::SetPersistentDataPath(dir / "data");
    EXPECT_EQ(engine::PersistentDataPath(), dir / "data");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
    engine::SetPersistentDataPath({});

    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copies the value because setenv may invalidate the pointer from getenv. Afterwards oldXdg
    // serves only as a null check, which tells an unset variable from one set to an empty string
    // when restoring.
    const std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(engine::DefaultPersistentDataPath(), dir / "horde");
    ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    const char* home = std::getenv("HOME");
    if (home && *home) {
        // A relative XDG_DATA_HOME is skipped, so the path falls back to the one under HOME. This
        // can be checked only where HOME is set.
        EXPECT_EQ(engine::DefaultPersistentDataPath(), std::filesystem::path(home) / ".local/share/horde");
    }
    if (oldXdg) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

} // namespace
