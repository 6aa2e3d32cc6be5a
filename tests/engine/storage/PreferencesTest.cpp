/*
 * Checks a key-value store kept in a JSON file: what reaches the disk and when, how strictly the
 * getters treat types, and how unreadable or unfamiliar contents are handled. Setters change only
 * the instance in memory until Save() writes the file, so the tests open a second Preferences on
 * the same path to see what was really stored. LogCapture objects count the messages that refused
 * values and corrupt files must produce.
 */
#include "engine/storage/Preferences.h"

#include "TempFolder.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Preferences;
using enginetest::TempFolder;

TEST(Preferences, ValuesPersistAcrossInstancesOnlyAfterSave) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    {
        Preferences p(file);
        p.SetString("name", "Rick");
        p.SetInt("_VARN.Debug.ShowLogs", 1);
        p.SetFloat("volume", 0.25f);
        EXPECT_TRUE(p.dirty());
        ASSERT_TRUE(p.Save());
        EXPECT_FALSE(p.dirty());
        // Set after the last Save(), so it dies with p at the end of this block. Finding it in q
        // would mean that destruction writes the file.
        p.SetInt("unsaved", 5); // never saved
    }
    Preferences q(file);
    EXPECT_EQ(q.GetString("name"), "Rick");
    EXPECT_EQ(q.GetInt("_VARN.Debug.ShowLogs"), 1);
    EXPECT_FLOAT_EQ(q.GetFloat("volume"), 0.25f);
    EXPECT_FALSE(q.HasKey("unsaved"));

    q.DeleteKey("name");
    ASSERT_TRUE(q.Save());
    Preferences r(file);
    EXPECT_FALSE(r.HasKey("name"));
    EXPECT_TRUE(r.HasKey("volume"));
    r.DeleteAll();
    ASSERT_TRUE(r.Save());
    EXPECT_FALSE(Preferences(file).HasKey("volume"));
}

TEST(Preferences, TypedGettersFallBackOnAbsentOrOtherTypes) {
    TempFolder dir;
    Preferences p(dir / "prefs.json");
    p.SetInt("i", 3);
    p.SetFloat("f", 3.0f);
    p.SetString("s", "3");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // No getter converts: the int 3 is not widened to a float, the float 3.0 is not narrowed, and
    // the string "3" is not parsed. Each mismatch yields the caller's default, just as a missing
    // key does.
    const Case cases[] = {
        {"i", 3, -1.0f, "-"},
        {"f", -1, 3.0f, "-"},
        {"s", -1, -1.0f, "3"},
        {"missing", -1, -1.0f, "-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(p.GetFloat(c.key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(p.GetString(c.key, "-"), c.asString) << c.key;
    }
    // Types survive the file: a whole float stays a float.
    ASSERT_TRUE(p.Save());
    Preferences q(dir / "prefs.json");
    // If 3.0 were written as a plain 3, it would come back as an int and this would return 3
    // instead of the default.
    EXPECT_EQ(q.GetInt("f", -1), -1);
    EXPECT_EQ(q.GetFloat("f", -1.0f), 3.0f);

    engine::LogCapture capture;
    // JSON has no NaN, so the value is refused with one warning and the key is not created.
    p.SetFloat("nan", std::nanf(""));
    EXPECT_FALSE(p.HasKey("nan"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
}

TEST(Preferences, CorruptFileIsMovedAsideAndOtherKindsAreKept) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    {
        engine::LogCapture capture;
        ASSERT_TRUE(engine::WriteFileAtomic(file, "{ not json"));
        // Opening the store is enough to move the bad file to prefs.json.corrupt with its bytes
        // intact; the store then starts empty.
        Preferences p(file);
        EXPECT_FALSE(p.HasKey("x"));
        EXPECT_EQ(capture.Count(engine::LogLevel::Error, "not a JSON object"), 1);
        EXPECT_EQ(engine::ReadFile(dir / "prefs.json.corrupt"), "{ not json");
    }
    ASSERT_TRUE(engine::WriteFileAtomic(file, R"({"big": 99999999999, "flag": true, "n": 2})"));
    Preferences p(file);
    // 99999999999 exceeds the int maximum of 2147483647, so the default 7 is returned rather than
    // a truncated number.
    EXPECT_EQ(p.GetInt("big", 7), 7) << "out of int range reads as absent";
    EXPECT_TRUE(p.HasKey("flag"));
    EXPECT_EQ(p.GetInt("flag", 7), 7);
    // Changing one entry and saving rewrites the file, which is the moment when "big" and "flag"
    // could be lost.
    p.SetInt("n", 3);
    ASSERT_TRUE(p.Save());
    Preferences q(file);
    EXPECT_TRUE(q.HasKey("flag")) << "entries the store does not read are written back";
    EXPECT_TRUE(q.HasKey("big"));
    EXPECT_EQ(q.GetInt("n"), 3);
}

} // namespace
