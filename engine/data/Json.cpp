/*
 * Reads JSON text and files, reporting failures as entries in the caller's error list and
 * returning an empty optional instead of throwing parse errors.
 */
#include "engine/data/Record.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::data {

std::optional<Json> ParseJson(std::string_view text, const std::string& file, LoadErrors& errors) {
    // The first pass does not throw, so valid text is parsed once and only failing text pays for
    // the second pass that gets the message.
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        // Re-run with exceptions only to get the parser's position message.
        try {
            Json ignored = Json::parse(text.begin(), text.end());
            (void)ignored;
        } catch (const Json::exception& e) {
            // Not only syntax errors: a number too large for a double throws out_of_range.
            errors.push_back({file, "", std::string("invalid JSON: ") + e.what()});
            return std::nullopt;
        }
        errors.push_back({file, "", "invalid JSON"});
        return std::nullopt;
    }
    return j;
}

std::vector<std::string> JsonFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // The error code form does not throw for a missing or unreadable folder; the loop just ends
    // with the files found so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") {
            files.push_back(it->path().string());
        }
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<Json> ReadJsonFile(const std::string& path, LoadErrors& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back({path, "", "cannot open file"});
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ParseJson(ss.str(), path, errors);
}

} // namespace engine::data
