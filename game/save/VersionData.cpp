/*
 * Turns the build's version constants into a record, and that record into a comparable number and
 * display strings, the longer names extending the shorter ones.
 */
#include "game/save/VersionData.h"

#include "engine/log/Log.h"
#include "horde/BuildInfo.h"

namespace horde {

// Version 1.2.3 gives 1002003. Codes follow version order only while minor and build stay within 0
// to 999.
int VersionData::GetVersionCode() const {
    // Computed wide: absurd components must not overflow.
    long long code = 1000000LL * VersionMajor + 1000LL * VersionMinor + VersionBuild;
    return static_cast<int>(code);
}

std::string VersionData::GetVersionName() const {
    return std::to_string(VersionMajor) + "." + std::to_string(VersionMinor);
}

std::string VersionData::GetVersionLongName() const {
    return GetVersionName() + "." + std::to_string(VersionBuild);
}

std::string VersionData::GetSourceVersion() const {
    return Branch + "-" + CommitId;
}

std::string VersionData::GetFullDebugVersion() const {
    return GetVersionLongName() + "-" + std::to_string(CloudBuildNumber) + "-" + Branch + "-" + CommitId;
}

namespace VersionUtils {

VersionData GetVersionData() {
    VersionData v;
    v.VersionMajor = build::kMajor;
    v.VersionMinor = build::kMinor;
    v.VersionBuild = build::kBuild;
    v.Branch = build::kBranch;
    v.CommitId = build::kCommit;
    // CloudBuildNumber is not filled from the build constants, so it keeps its default 0, which
    // GetFullDebugVersion prints.
    return v;
}

void SaveVersionData(const VersionData& /*version*/) {
    engine::Log::Error("SaveVersionData should be called only in editor (nothing done outside editor)");
}

} // namespace VersionUtils

} // namespace horde
