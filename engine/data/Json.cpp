#include "engine/data/Record.h"
#include "engine/log/Text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::data {

std::string LoadError::ToString() const {
    // Paths and messages can quote whole values of a hostile file: a line stays readable.
    return CutText(file, 512) + ":" + (path.empty() ? std::string("/") : CutText(path, 512)) + ": " +
           CutText(message, 1024);
}

namespace {

// Walks the text without building anything, so that nesting and string lengths are checked
// before a tree is built (building, copying and printing a tree recurse once per level).
class ShapeCheck {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    ShapeCheck(const std::string& file, LoadErrors& errors) : file_(file), errors_(errors) {}

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(number_integer_t) { return Value(); }
    bool number_unsigned(number_unsigned_t) { return Value(); }
    bool number_float(number_float_t, const string_t&) { return Value(); }
    bool binary(binary_t&) { return Value(); }
    bool string(string_t& s) {
        Value();
        return CheckLength(s, Path(), "a string");
    }
    bool key(string_t& k) {
        if (!CheckLength(k, Path(), "a key")) {
            return false;
        }
        levels_.back().key = k;
        return true;
    }
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const Json::exception& e) {
        // Not only syntax errors: a number too large for a double is one too.
        errors_.push_back({file_, Path(), std::string("invalid JSON: ") + e.what()});
        return false;
    }

private:
    struct Level {
        bool array = false;
        size_t next = 0;    // index of the next array element
        size_t current = 0; // index of the element being read
        std::string key;    // key of the member being read
    };

    bool Value() {
        if (!levels_.empty() && levels_.back().array) {
            levels_.back().current = levels_.back().next++;
        }
        return true;
    }
    bool Open(bool array) {
        Value();
        if (levels_.size() >= kMaxJsonDepth) {
            errors_.push_back(
                {file_, Path(),
                 "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels is refused"});
            return false;
        }
        levels_.push_back({array, 0, 0, {}});
        return true;
    }
    bool Close() {
        levels_.pop_back();
        return true;
    }
    bool CheckLength(const std::string& s, const std::string& path, const char* what) {
        if (s.size() <= kMaxJsonStringBytes) {
            return true;
        }
        errors_.push_back({file_, path,
                           std::string(what) + " of " + std::to_string(s.size()) +
                               " bytes is refused (limit " + std::to_string(kMaxJsonStringBytes) + ")"});
        return false;
    }
    // JSON pointer of the value being read.
    std::string Path() const {
        std::string out;
        for (const Level& l : levels_) {
            out += '/';
            if (l.array) {
                out += std::to_string(l.current);
                continue;
            }
            for (char c : l.key) {
                out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
            }
        }
        return out;
    }

    const std::string& file_;
    LoadErrors& errors_;
    std::vector<Level> levels_;
};

} // namespace

bool CheckJsonText(std::string_view text, const std::string& file, LoadErrors& errors) {
    const size_t before = errors.size();
    ShapeCheck check(file, errors);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &check, nlohmann::json::input_format_t::json,
                                    /*strict=*/true, /*ignore_comments=*/false);
    if (!ok && errors.size() == before) {
        errors.push_back({file, "", "invalid JSON"});
    }
    return ok;
}

std::optional<Json> ParseJson(std::string_view text, const std::string& file, LoadErrors& errors) {
    if (!CheckJsonText(text, file, errors)) {
        return std::nullopt;
    }
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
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
