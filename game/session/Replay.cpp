#include "game/session/Replay.h"

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unistd.h>

namespace horde {

namespace {

using Json = nlohmann::json;
using engine::input::InputFrame;
using engine::input::Key;
using engine::input::kPointerButtons;
using engine::input::Touch;
using engine::input::TouchPhase;

constexpr int kVersion = 1;
constexpr const char* kMagic = "horde-replay";
// A replay of a few hours at 60 fps stays far below this; anything larger is not ours.
constexpr size_t kMaxReplayBytes = size_t{512} << 20;
constexpr uint64_t kMaxFrames = uint64_t{1} << 28;

uint64_t Fnv(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

bool SameTouch(const Touch& a, const Touch& b) {
    return a.fingerId == b.fingerId && a.phase == b.phase && a.position == b.position &&
           a.startPosition == b.startPosition && a.delta == b.delta;
}

int ButtonMask(const std::array<bool, kPointerButtons>& b) {
    int m = 0;
    for (int i = 0; i < kPointerButtons; ++i) {
        m |= b[i] ? (1 << i) : 0;
    }
    return m;
}

void FromMask(int m, std::array<bool, kPointerButtons>& b) {
    for (int i = 0; i < kPointerButtons; ++i) {
        b[i] = (m >> i) & 1;
    }
}

template <class Bits> Json KeyList(const Bits& bits) {
    Json list = Json::array();
    for (size_t i = 1; i < bits.size(); ++i) {
        if (bits[i]) {
            list.push_back(engine::input::KeyName(static_cast<Key>(i)));
        }
    }
    return list;
}

Json Pair(const glm::vec2& v) {
    return Json::array({v.x, v.y});
}

Json EncodeFrame(uint64_t index, const ReplayFrame& f) {
    const InputFrame& in = f.input.frame;
    Json j = Json::object();
    j["f"] = index;
    j["dt"] = f.delta;
    if (f.input.backKeyReleased) {
        j["back"] = true;
    }
    if (!in.touches.empty()) {
        Json touches = Json::array();
        for (const Touch& t : in.touches) {
            touches.push_back(Json::array({t.fingerId, static_cast<int>(t.phase), t.position.x, t.position.y,
                                           t.startPosition.x, t.startPosition.y, t.delta.x, t.delta.y}));
        }
        j["t"] = std::move(touches);
    }
    if (in.pointerPresent || in.pointerPosition != glm::vec2(0.0f) || in.pointerDelta != glm::vec2(0.0f)) {
        j["p"] = Json::array({in.pointerPosition.x, in.pointerPosition.y, in.pointerDelta.x,
                              in.pointerDelta.y, in.pointerPresent});
    }
    const int held = ButtonMask(in.buttonHeld), down = ButtonMask(in.buttonDown),
              up = ButtonMask(in.buttonUp);
    if (held != 0 || down != 0 || up != 0) {
        j["b"] = Json::array({held, down, up});
    }
    if (in.scroll != 0.0f) {
        j["s"] = in.scroll;
    }
    if (in.keyHeld.any()) {
        j["kh"] = KeyList(in.keyHeld);
    }
    if (in.keyDown.any()) {
        j["kd"] = KeyList(in.keyDown);
    }
    if (in.keyUp.any()) {
        j["ku"] = KeyList(in.keyUp);
    }
    if (in.leftStick != glm::vec2(0.0f)) {
        j["ls"] = Pair(in.leftStick);
    }
    if (in.rightStick != glm::vec2(0.0f)) {
        j["rs"] = Pair(in.rightStick);
    }
    j["sc"] = Json::array({in.screenSize.x, in.screenSize.y});
    return j;
}

// Readers that refuse wrong types and non-finite numbers instead of throwing.
bool ReadNumber(const Json& j, double& out) {
    if (!j.is_number()) {
        return false;
    }
    out = j.get<double>();
    return std::isfinite(out);
}

bool ReadFloat(const Json& j, float& out) {
    double d = 0.0;
    if (!ReadNumber(j, d) || std::fabs(d) > 1e30) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadInt(const Json& j, long long lo, long long hi, long long& out) {
    if (!j.is_number_integer()) {
        return false;
    }
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) {
            return false;
        }
        out = static_cast<long long>(u);
    } else {
        out = j.get<long long>();
    }
    return out >= lo && out <= hi;
}

bool ReadVec(const Json& j, size_t at, glm::vec2& out) {
    return ReadFloat(j[at], out.x) && ReadFloat(j[at + 1], out.y);
}

bool ReadPair(const Json& j, glm::vec2& out) {
    return j.is_array() && j.size() == 2 && ReadVec(j, 0, out);
}

template <class Bits> bool ReadKeys(const Json& j, Bits& bits) {
    if (!j.is_array()) {
        return false;
    }
    for (const Json& k : j) {
        if (!k.is_string()) {
            return false;
        }
        const Key key = engine::input::KeyFromName(k.get<std::string>());
        if (key == Key::None) {
            return false;
        }
        bits.set(static_cast<size_t>(key));
    }
    return true;
}

// Fills `f` from one frame line; false with `why` on a bad field.
bool DecodeFrame(const Json& j, ReplayFrame& f, std::string& why) {
    f = ReplayFrame{};
    InputFrame& in = f.input.frame;
    if (!j.contains("dt") || !ReadNumber(j["dt"], f.delta) || f.delta < 0.0) {
        why = "\"dt\" must be a non-negative number";
        return false;
    }
    if (j.contains("back")) {
        if (!j["back"].is_boolean()) {
            why = "\"back\" must be true or false";
            return false;
        }
        f.input.backKeyReleased = j["back"].get<bool>();
    }
    if (j.contains("t")) {
        const Json& touches = j["t"];
        if (!touches.is_array() || touches.size() > 64) {
            why = "\"t\" must be a list of at most 64 touches";
            return false;
        }
        for (const Json& t : touches) {
            Touch touch;
            long long id = 0, phase = 0;
            if (!t.is_array() || t.size() != 8 || !ReadInt(t[0], INT32_MIN, INT32_MAX, id) ||
                !ReadInt(t[1], 0, static_cast<int>(TouchPhase::Canceled), phase) ||
                !ReadVec(t, 2, touch.position) || !ReadVec(t, 4, touch.startPosition) ||
                !ReadVec(t, 6, touch.delta)) {
                why = "a touch must be [finger, phase 0-4, x, y, start x, start y, dx, dy]";
                return false;
            }
            touch.fingerId = static_cast<int>(id);
            touch.phase = static_cast<TouchPhase>(phase);
            in.touches.push_back(touch);
        }
    }
    if (j.contains("p")) {
        const Json& p = j["p"];
        if (!p.is_array() || p.size() != 5 || !ReadVec(p, 0, in.pointerPosition) ||
            !ReadVec(p, 2, in.pointerDelta) || !p[4].is_boolean()) {
            why = "\"p\" must be [x, y, dx, dy, present]";
            return false;
        }
        in.pointerPresent = p[4].get<bool>();
    }
    if (j.contains("b")) {
        const Json& b = j["b"];
        long long held = 0, down = 0, up = 0;
        const long long all = (1 << kPointerButtons) - 1;
        if (!b.is_array() || b.size() != 3 || !ReadInt(b[0], 0, all, held) || !ReadInt(b[1], 0, all, down) ||
            !ReadInt(b[2], 0, all, up)) {
            why = "\"b\" must be three button masks";
            return false;
        }
        FromMask(static_cast<int>(held), in.buttonHeld);
        FromMask(static_cast<int>(down), in.buttonDown);
        FromMask(static_cast<int>(up), in.buttonUp);
    }
    if (j.contains("s") && !ReadFloat(j["s"], in.scroll)) {
        why = "\"s\" must be a number";
        return false;
    }
    if ((j.contains("kh") && !ReadKeys(j["kh"], in.keyHeld)) ||
        (j.contains("kd") && !ReadKeys(j["kd"], in.keyDown)) ||
        (j.contains("ku") && !ReadKeys(j["ku"], in.keyUp))) {
        why = "key lists must hold key names";
        return false;
    }
    if ((j.contains("ls") && !ReadPair(j["ls"], in.leftStick)) ||
        (j.contains("rs") && !ReadPair(j["rs"], in.rightStick))) {
        why = "sticks must be [x, y]";
        return false;
    }
    if (j.contains("sc")) {
        const Json& sc = j["sc"];
        long long w = 0, h = 0;
        if (!sc.is_array() || sc.size() != 2 || !ReadInt(sc[0], 1, 1 << 16, w) ||
            !ReadInt(sc[1], 1, 1 << 16, h)) {
            why = "\"sc\" must be [width, height] in pixels";
            return false;
        }
        in.screenSize = {static_cast<int>(w), static_cast<int>(h)};
    }
    return true;
}

bool DecodeHeader(const Json& j, ReplayHeader& h, std::string& why) {
    if (!j.is_object() || !j.contains("replay") || j["replay"] != kMagic) {
        why = "not a replay file (the first line is not a replay header)";
        return false;
    }
    long long version = 0, level = 0;
    if (!j.contains("version") || !ReadInt(j["version"], 0, INT32_MAX, version) || version != kVersion) {
        why = "unsupported replay version (this build reads version " + std::to_string(kVersion) + ")";
        return false;
    }
    if (!j.contains("mode") || !j["mode"].is_string() || (j["mode"] != "sim" && j["mode"] != "game")) {
        why = "the header's \"mode\" must be \"sim\" or \"game\"";
        return false;
    }
    h.mode = j["mode"].get<std::string>();
    if (!j.contains("seed") || !j["seed"].is_number_unsigned()) {
        why = "the header's \"seed\" must be a non-negative integer";
        return false;
    }
    h.seed = j["seed"].get<uint64_t>();
    if (!j.contains("level") || !ReadInt(j["level"], 0, INT64_MAX, level)) {
        why = "the header's \"level\" must be a non-negative integer";
        return false;
    }
    h.level = level;
    if (!j.contains("fps") || !ReadNumber(j["fps"], h.fps) || h.fps < 1.0 || h.fps > 10000.0) {
        why = "the header's \"fps\" must be a number from 1 to 10000";
        return false;
    }
    if (!j.contains("max_seconds") || !ReadNumber(j["max_seconds"], h.maxSeconds) || h.maxSeconds <= 0.0) {
        why = "the header's \"max_seconds\" must be a positive number";
        return false;
    }
    if (!j.contains("bot") || !j["bot"].is_boolean()) {
        why = "the header's \"bot\" must be true or false";
        return false;
    }
    h.bot = j["bot"].get<bool>();
    if (!j.contains("content_hash") || !j["content_hash"].is_string()) {
        why = "the header has no \"content_hash\"";
        return false;
    }
    h.contentHash = j["content_hash"].get<std::string>();
    return true;
}

std::string UtcStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    const long long micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02d.%06lldZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, micros);
    return buf;
}

} // namespace

const ReplayFrame& Replay::Frame(uint64_t index) const {
    static const ReplayFrame kNone{};
    if (index >= frameCount || changes.empty()) {
        return kNone;
    }
    auto it = std::upper_bound(changes.begin(), changes.end(), index,
                               [](uint64_t i, const auto& change) { return i < change.first; });
    return std::prev(it)->second;
}

bool SameInput(const GameInput& a, const GameInput& b) {
    const InputFrame& x = a.frame;
    const InputFrame& y = b.frame;
    if (a.backKeyReleased != b.backKeyReleased || x.touches.size() != y.touches.size()) {
        return false;
    }
    for (size_t i = 0; i < x.touches.size(); ++i) {
        if (!SameTouch(x.touches[i], y.touches[i])) {
            return false;
        }
    }
    return x.pointerPosition == y.pointerPosition && x.pointerDelta == y.pointerDelta &&
           x.pointerPresent == y.pointerPresent && x.buttonHeld == y.buttonHeld &&
           x.buttonDown == y.buttonDown && x.buttonUp == y.buttonUp && x.scroll == y.scroll &&
           x.keyHeld == y.keyHeld && x.keyDown == y.keyDown && x.keyUp == y.keyUp &&
           x.leftStick == y.leftStick && x.rightStick == y.rightStick && x.screenSize == y.screenSize;
}

std::string HashContentFolder(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return {};
    }
    std::vector<std::pair<std::string, fs::path>> files;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            files.emplace_back(fs::relative(it->path(), dir, ec).generic_string(), it->path());
        }
    }
    if (ec) {
        return {};
    }
    std::sort(files.begin(), files.end());
    uint64_t h = 0xcbf29ce484222325ull;
    std::vector<char> buf(1 << 16);
    for (const auto& [name, path] : files) {
        h = Fnv(h, name.data(), name.size() + 1); // with its terminator: "ab"+"c" differs from "a"+"bc"
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return {};
        }
        uint64_t size = 0;
        while (in) {
            in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
            const auto n = static_cast<size_t>(in.gcount());
            h = Fnv(h, buf.data(), n);
            size += n;
        }
        h = Fnv(h, &size, sizeof size);
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

ReplayRecorder::ReplayRecorder(ReplayHeader header) {
    Json j = Json::object();
    j["replay"] = kMagic;
    j["version"] = kVersion;
    j["mode"] = header.mode;
    j["seed"] = header.seed;
    j["level"] = header.level;
    j["fps"] = header.fps;
    j["max_seconds"] = header.maxSeconds;
    j["bot"] = header.bot;
    j["content_hash"] = header.contentHash;
    text_ = engine::data::DumpText(j);
    text_ += '\n';
    text_.reserve(1 << 16);
}

void ReplayRecorder::Add(const GameInput& input, double delta) {
    const bool same = hasLast_ && last_.delta == delta && SameInput(last_.input, input);
    if (!same) {
        last_.input = input;
        last_.delta = delta;
        hasLast_ = true;
        text_ += engine::data::DumpText(EncodeFrame(frames_, last_));
        text_ += '\n';
    }
    ++frames_;
}

std::string ReplayRecorder::Finish() const {
    return text_ + engine::data::DumpText(Json{{"end", frames_}}) + "\n";
}

std::filesystem::path SaveReplay(std::string_view text, const std::filesystem::path& dataFolder,
                                 size_t keep) {
    namespace fs = std::filesystem;
    static int counter = 0;
    const fs::path dir = dataFolder / "replays";
    char serial[32];
    std::snprintf(serial, sizeof serial, "-%d-%06d", static_cast<int>(::getpid()), counter++);
    const fs::path file = dir / ("replay-" + UtcStamp() + serial + ".jsonl");
    if (!engine::WriteFileAtomic(file, text)) {
        return {};
    }
    // The stamp leads the name, so name order is age order.
    std::vector<fs::path> all;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("replay-", 0) == 0 && it->path().extension() == ".jsonl") {
            all.push_back(it->path());
        }
    }
    std::sort(all.begin(), all.end());
    for (size_t i = 0; i + keep < all.size(); ++i) {
        fs::remove(all[i], ec);
    }
    return file;
}

std::optional<Replay> ParseReplay(std::string_view text, std::string& error) {
    Replay replay;
    size_t lineNo = 0;
    size_t pos = 0;
    bool haveHeader = false, ended = false;
    uint64_t endCount = 0;
    long long lastIndex = -1;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        const bool complete = nl != std::string_view::npos;
        if (!complete) {
            nl = text.size();
        }
        const std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        if (line.empty()) {
            continue;
        }
        if (ended) {
            return fail("text after the end line");
        }
        engine::data::LoadErrors refused;
        const Json j = engine::data::CheckJsonText(line, "", refused)
                           ? Json::parse(line.begin(), line.end(), nullptr, false)
                           : Json(nullptr);
        if (j.is_discarded() || !j.is_object()) {
            return complete ? fail("not a JSON object")
                            : fail("the file is truncated (its last line is cut)");
        }
        if (!haveHeader) {
            std::string why;
            if (!DecodeHeader(j, replay.header, why)) {
                return fail(why);
            }
            haveHeader = true;
            continue;
        }
        if (j.contains("end")) {
            long long n = 0;
            if (!ReadInt(j["end"], 0, static_cast<long long>(kMaxFrames), n) || n <= lastIndex) {
                return fail("\"end\" must be a frame count past the last frame line");
            }
            endCount = static_cast<uint64_t>(n);
            ended = true;
            continue;
        }
        long long index = 0;
        if (!j.contains("f") || !ReadInt(j["f"], 0, static_cast<long long>(kMaxFrames) - 1, index) ||
            index <= lastIndex) {
            return fail("\"f\" must be a frame index above the previous one");
        }
        if (lastIndex < 0 && index != 0) {
            return fail("the first frame line must be frame 0");
        }
        std::string why;
        ReplayFrame next;
        if (!DecodeFrame(j, next, why)) {
            return fail(why);
        }
        replay.changes.emplace_back(static_cast<uint64_t>(index), std::move(next));
        lastIndex = index;
    }
    if (!haveHeader) {
        error = "the file is empty";
        return std::nullopt;
    }
    if (!ended) {
        error = "the file is truncated (no end line after frame " + std::to_string(lastIndex) + ")";
        return std::nullopt;
    }
    replay.frameCount = endCount;
    if (lastIndex < 0 && endCount != 0) {
        error = "the end line counts frames but the file holds none";
        return std::nullopt;
    }
    return replay;
}

std::optional<Replay> LoadReplay(const std::filesystem::path& file, std::string& error) {
    std::string text, why;
    switch (engine::ReadFileBounded(file, kMaxReplayBytes, text, why)) {
    case engine::ReadStatus::Ok:
        break;
    case engine::ReadStatus::Missing:
        error = file.string() + ": no such file";
        return std::nullopt;
    case engine::ReadStatus::TooLarge:
        error = file.string() + ": too large for a replay";
        return std::nullopt;
    case engine::ReadStatus::Failed:
        error = file.string() + ": " + why;
        return std::nullopt;
    }
    std::optional<Replay> r = ParseReplay(text, why);
    if (!r) {
        error = file.string() + ": " + why;
    }
    return r;
}

bool CheckReplayContent(const Replay& replay, const std::filesystem::path& contentDir, std::string& error) {
    const std::string hash = HashContentFolder(contentDir);
    if (hash.empty() || hash != replay.header.contentHash) {
        error = "the replay was recorded against other content (content hash " + replay.header.contentHash +
                ", '" + contentDir.string() + "' has " +
                (hash.empty() ? std::string("none readable") : hash) + "); it cannot be replayed";
        return false;
    }
    return true;
}

} // namespace horde
