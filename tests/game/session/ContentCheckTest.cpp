#include "game/session/ContentCheck.h"

#include "engine/log/Log.h"
#include "game/session/Game.h"
#include "game/session/LaunchChecks.h"
#include "game/testing/TempFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace horde {
namespace {

namespace fs = std::filesystem;

// One copy of the shipped content for the suite; each case breaks one file and puts it back.
class ContentCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new test::TempFolder();
        fs::copy(HORDE_CONTENT_DIR, Dir(), fs::copy_options::recursive);
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static std::string Dir() { return folder->File("content"); }

    static test::TempFolder* folder;
};
test::TempFolder* ContentCheckTest::folder = nullptr;

TEST_F(ContentCheckTest, TheShippedContentHasNoFault) {
    engine::data::LoadErrors errors;
    EXPECT_TRUE(CheckContentFolder(HORDE_CONTENT_DIR, errors));
    for (const auto& e : errors) {
        ADD_FAILURE() << e.ToString();
    }
}

// Files of every folder, those a headless game never plays included: each fault is reported
// against its file, and a game cannot be created from that content.
TEST_F(ContentCheckTest, AFaultInAnyFileIsReportedWithItsFile) {
    const std::string deep = "{\"x\":" + std::string(20000, '[') + std::string(20000, ']') + "}";
    struct Case {
        const char* file;
        std::string text; // empty: the original cut in half
        const char* path; // expected JSON path of the first error, or empty for any
    };
    const Case cases[] = {
        {"ui/main_menu.json", "", ""},
        {"ui/ui_root.json", R"({"id": "ui_root", "root": {"name": "Root", "bogus": 1}})", "/root/bogus"},
        {"fx/templates/blood.json", "", ""},
        {"fx/shakes/explosion.json", R"({"amplitude": "loud"})", ""},
        {"anim/chest.json", R"({"name": "Chest", "clips": 3})", "/clips"},
        {"toolkit/debug_toggle.json", R"({"password": 7})", "/password"},
        {"locales/fr.json", "", ""},
        {"meta/upgrades.json", "", ""},
        {"tuto/tuto.json", "", ""},
        {"weapons/templates/rifle.json", deep, ""},
        {"notes/unread.json", "{\"a\": ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = Dir() + "/" + c.file;
        const bool existed = fs::exists(file);
        const std::string original = existed ? test::ReadAll(file) : std::string();
        fs::create_directories(fs::path(file).parent_path());
        test::WriteAll(file, c.text.empty() ? original.substr(0, original.size() / 2) : c.text);

        engine::LogCapture log;
        engine::data::LoadErrors errors;
        EXPECT_FALSE(CheckContentFolder(Dir(), errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(fs::path(errors.front().file).lexically_normal(), fs::path(file).lexically_normal())
            << errors.front().ToString();
        if (*c.path != '\0') {
            EXPECT_EQ(errors.front().path, c.path) << errors.front().ToString();
        }
        GameServices services;
        services.contentDir = Dir();
        services.menus = true;
        engine::data::LoadErrors gameErrors;
        EXPECT_EQ(Game::Create(std::move(services), gameErrors), nullptr);
        EXPECT_FALSE(gameErrors.empty());

        if (existed) {
            test::WriteAll(file, original);
        } else {
            fs::remove(file);
        }
    }
}

// Values of another type in files the game reads as records: never an exception, and an error
// names the file the value came from (items merge three files into one list).
TEST_F(ContentCheckTest, AValueOfAnotherTypeIsAnErrorOfItsOwnFile) {
    using engine::data::Json;
    struct Case {
        const char* file;
        std::function<void(Json&)> edit;
        const char* errorPath; // expected error in `file`, or empty when the file still loads
    };
    const Case cases[] = {
        {"tuto/tuto.json", [](Json& j) { j["steps"][0]["startActions"][0]["action"] = 0; }, ""},
        {"items/perks.json", [](Json& j) { j[0] = 100001; }, "/0/id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = Dir() + "/" + c.file;
        const std::string original = test::ReadAll(file);
        Json json = Json::parse(original);
        c.edit(json);
        test::WriteAll(file, json.dump());

        engine::LogCapture log;
        GameServices services;
        services.contentDir = Dir();
        services.menus = true;
        engine::data::LoadErrors errors;
        std::unique_ptr<Game> game;
        EXPECT_NO_THROW(game = Game::Create(std::move(services), errors));
        if (*c.errorPath == '\0') {
            EXPECT_NE(game, nullptr);
            for (const auto& e : errors) {
                ADD_FAILURE() << e.ToString();
            }
        } else {
            EXPECT_EQ(game, nullptr);
            bool named = false;
            for (const auto& e : errors) {
                named = named || (e.file.ends_with(c.file) && e.path == c.errorPath);
            }
            EXPECT_TRUE(named) << (errors.empty() ? std::string("no error") : errors.front().ToString());
        }
        test::WriteAll(file, original);
    }
}

TEST(LaunchChecksTest, AFolderThatCannotHoldASaveOrAScriptThatCannotBeReadIsRefused) {
    test::TempFolder folder;
    test::WriteAll(folder.File("file"), "x");
    fs::create_directory(folder.File("locked"));
    ::chmod(folder.File("locked").c_str(), 0500);
    std::string why;
    EXPECT_TRUE(CheckDataFolder(folder.File("new/data"), why)) << why;
    EXPECT_TRUE(fs::is_directory(folder.File("new/data")));
    EXPECT_FALSE(CheckDataFolder(folder.File("file"), why));
    EXPECT_NE(why.find("is not a folder"), std::string::npos) << why;
    EXPECT_FALSE(CheckDataFolder(folder.File("file/below"), why));
    EXPECT_NE(why.find("cannot be created"), std::string::npos) << why;
    if (::geteuid() != 0) { // root writes anywhere
        EXPECT_FALSE(CheckDataFolder(folder.File("locked"), why));
        EXPECT_NE(why.find("Permission denied"), std::string::npos) << why;
    }

    EXPECT_TRUE(CheckInputScriptFile(folder.File("file"), why)) << why;
    EXPECT_FALSE(CheckInputScriptFile(folder.File("none.txt"), why));
    EXPECT_NE(why.find("no such file"), std::string::npos) << why;
    EXPECT_FALSE(CheckInputScriptFile(folder.path(), why));
    EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
    ::chmod(folder.File("locked").c_str(), 0700);
}

} // namespace
} // namespace horde
