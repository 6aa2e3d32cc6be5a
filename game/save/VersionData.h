#pragma once
// The build's version, baked in at configure time (not part of the save).
//
//   VersionData v = VersionUtils::GetVersionData();
//   v.GetVersionName();       // "0.1"        (analytics build name)
//   v.GetVersionLongName();   // "0.1.0"      (menus)
//   v.GetFullDebugVersion();  // "0.1.0-0-branch-commit" (debug panel)
#include <string>

namespace horde {

struct VersionData {
    int VersionMajor = 0;
    int VersionMinor = 1;
    int VersionBuild = 1;
    int CloudBuildNumber = 0;
    std::string Branch = "local";
    std::string CommitId = "unknown";

    // VersionMajor * 1000000 + VersionMinor * 1000 + VersionBuild.
    int GetVersionCode() const;
    std::string GetVersionName() const;
    std::string GetVersionLongName() const;
    std::string GetSourceVersion() const;
    std::string GetFullDebugVersion() const;
};

template <class V> void visit(VersionData& r, V& v) {
    v("VersionMajor", r.VersionMajor);
    v("VersionMinor", r.VersionMinor);
    v("VersionBuild", r.VersionBuild);
    v("CloudBuildNumber", r.CloudBuildNumber);
    v("Branch", r.Branch);
    v("CommitId", r.CommitId);
}

namespace VersionUtils {
// The version of this build (major, minor, build, branch and commit from the build system).
VersionData GetVersionData();
// Only meaningful in authoring tools: logs an error and does nothing.
void SaveVersionData(const VersionData& version);
} // namespace VersionUtils

} // namespace horde
