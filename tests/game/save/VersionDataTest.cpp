/*
 * Checks how the version parts are combined into a numeric code and display strings, and that the
 * running build reports the values of the build constants.
 */
#include "game/save/VersionData.h"

#include "engine/log/Log.h"
#include "horde/BuildInfo.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

TEST(VersionDataTest, NamesAndCodeFromTheParts) {
    VersionData v;
    v.VersionMajor = 2;
    v.VersionMinor = 14;
    v.VersionBuild = 7;
    v.CloudBuildNumber = 31;
    v.Branch = "release";
    v.CommitId = "abc123";
    // Major counts millions and minor thousands: 2 * 1000000 + 14 * 1000 + 7 = 2014007.
    EXPECT_EQ(v.GetVersionCode(), 2014007);
    EXPECT_EQ(v.GetVersionName(), "2.14");
    EXPECT_EQ(v.GetVersionLongName(), "2.14.7");
    EXPECT_EQ(v.GetSourceVersion(), "release-abc123");
    EXPECT_EQ(v.GetFullDebugVersion(), "2.14.7-31-release-abc123");
    // A default object reads as 0.1.1, not 0.0.0.
    EXPECT_EQ(VersionData{}.GetVersionLongName(), "0.1.1");
}

TEST(VersionDataTest, BuildVersionComesFromTheBuildAndCannotBeSaved) {
    VersionData v = VersionUtils::GetVersionData();
    EXPECT_EQ(v.VersionMajor, build::kMajor);
    EXPECT_EQ(v.VersionMinor, build::kMinor);
    EXPECT_EQ(v.VersionBuild, build::kBuild);
    EXPECT_EQ(v.Branch, build::kBranch);
    EXPECT_EQ(v.CommitId, build::kCommit);
    // The capture must exist before the save call, whose only effect checked here is one error
    // line.
    engine::LogCapture log;
    VersionUtils::SaveVersionData(v);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "SaveVersionData should be called only in editor (nothing done outside editor)"),
              1);
}

} // namespace
} // namespace horde
