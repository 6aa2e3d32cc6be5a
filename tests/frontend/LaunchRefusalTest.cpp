// The window refuses a launch that cannot work before it opens: bad content anywhere in the
// folder, a data folder that cannot hold a save, an input script that cannot be read. Each
// exits with status 2 and says why.
#include "WindowShots.h"
#include "game/testing/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

TEST(HordeWindow, RefusesBadContentAndArgumentsWithStatusTwoAndTheReason) {
    horde::test::TempFolder folder;
    const std::string content = folder.File("content");
    fs::copy(HORDE_CONTENT_DIR, content, fs::copy_options::recursive);
    // A file the window reads only for its screens, and one it never reads at all today.
    const std::string menu = horde::test::ReadAll(content + "/ui/main_menu.json");
    horde::test::WriteAll(content + "/ui/main_menu.json", menu.substr(0, menu.size() / 2));
    horde::test::WriteAll(folder.File("a-file"), "x");

    struct Case {
        std::string args;
        const char* said;
    };
    const Case cases[] = {
        {"--content '" + content + "' --frames 1", "ui/main_menu.json"},
        {"--data '" + folder.File("a-file") + "' --frames 1", "cannot hold a save"},
        {"--input-script '" + folder.File("none.txt") + "' --frames 1", "none.txt cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string log;
        const int status = horde::testing::RunWindow(folder.path(), c.args, log);
        ASSERT_TRUE(WIFEXITED(status)) << log;
        EXPECT_EQ(WEXITSTATUS(status), 2) << log;
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
    }
}

} // namespace
