/*
 * Gives a test a private directory, so that tests running side by side do not see each other's
 * files. The constructor creates it, the accessors work on paths directly inside it, and the
 * destructor deletes it with its contents.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with the fixture.
#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace enginetest {

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        // create_directories does not fail on an existing folder, so a fresh one depends on these
        // two random draws.
        path_ = std::filesystem::temp_directory_path() /
                ("horde-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload does not throw on a file system error; an exception leaving a
        // destructor would end the process.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Names of the files in the folder, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        // Iteration order is unspecified, hence the sort. Subfolders are listed by name but not
        // entered.
        for (const auto& e : std::filesystem::directory_iterator(path_)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

} // namespace enginetest
