#include "game/session/Replay.h"

#include "game/testing/TempFolder.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

using engine::input::Key;
using engine::input::TouchPhase;

GameInput Touching(float x, TouchPhase phase) {
    GameInput in;
    in.frame.touches.push_back({1, phase, {x, 960.25f}, {810.0f, 960.25f}, {x - 810.0f, 0.0f}});
    return in;
}

// A run of frames that exercises every field the encoder writes, with repeats between changes.
std::vector<std::pair<GameInput, double>> SampleRun() {
    std::vector<std::pair<GameInput, double>> run;
    const double dt = 1.0 / 60.0;
    run.push_back({GameInput{}, dt});
    run.push_back({GameInput{}, dt});
    run.push_back({Touching(810.0f, TouchPhase::Began), dt});
    run.push_back({Touching(833.3333f, TouchPhase::Moved), dt});
    run.push_back({Touching(833.3333f, TouchPhase::Stationary), dt});
    run.push_back({Touching(833.3333f, TouchPhase::Stationary), dt});
    GameInput keys;
    keys.frame.keyHeld.set(static_cast<size_t>(Key::S));
    keys.frame.keyDown.set(static_cast<size_t>(Key::S));
    keys.frame.pointerPresent = true;
    keys.frame.pointerPosition = {12.5f, -3.0f};
    keys.frame.pointerDelta = {0.1f, 0.2f};
    keys.frame.buttonHeld[0] = true;
    keys.frame.buttonUp[2] = true;
    keys.frame.scroll = -1.5f;
    keys.frame.leftStick = {0.7071f, -0.7071f};
    keys.frame.rightStick = {1e-7f, 0.0f};
    keys.frame.screenSize = {720, 1280};
    keys.backKeyReleased = true;
    run.push_back({keys, 0.0123456789});
    run.push_back({keys, 0.0123456789});
    run.push_back({GameInput{}, dt});
    return run;
}

TEST(Replay, RecordedFramesReadBackExactlyIncludingRepeats) {
    ReplayHeader h;
    h.seed = 18446744073709551615ull;
    h.level = 4;
    h.fps = 30.0;
    h.maxSeconds = 12.5;
    h.bot = true;
    h.contentHash = "0123456789abcdef";
    ReplayRecorder rec(h);
    const auto run = SampleRun();
    for (const auto& [in, dt] : run) {
        rec.Add(in, dt);
    }
    const std::string text = rec.Finish();
    std::string error;
    std::optional<Replay> r = ParseReplay(text, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->header.seed, h.seed);
    EXPECT_EQ(r->header.level, 4);
    EXPECT_EQ(r->header.fps, 30.0);
    EXPECT_EQ(r->header.maxSeconds, 12.5);
    EXPECT_TRUE(r->header.bot);
    EXPECT_EQ(r->header.contentHash, h.contentHash);
    ASSERT_EQ(r->frameCount, run.size());
    for (size_t i = 0; i < run.size(); ++i) {
        EXPECT_TRUE(SameInput(r->Frame(i).input, run[i].first)) << "frame " << i;
        EXPECT_EQ(r->Frame(i).delta, run[i].second) << "frame " << i;
    }
    // Repeated frames are not written again.
    EXPECT_EQ(r->changes.size(), 6u);
    EXPECT_EQ(r->Frame(run.size()).delta, 0.0) << "past the end: an empty frame";
}

TEST(Replay, BrokenFilesAreRefusedWithTheReason) {
    ReplayHeader h;
    h.contentHash = "ab";
    ReplayRecorder rec(h);
    for (const auto& [in, dt] : SampleRun()) {
        rec.Add(in, dt);
    }
    const std::string good = rec.Finish();
    const std::string header = good.substr(0, good.find('\n') + 1);
    const std::string noEnd = good.substr(0, good.rfind("{\"end\""));
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "empty"},
        {"cut mid-line", good.substr(0, good.size() / 2), "truncated"},
        {"no end line", noEnd, "truncated"},
        {"not json", "hello\n", "line 1: not a JSON object"},
        {"other file", "{\"a\":1}\n", "not a replay file"},
        {"bad version", "{\"replay\":\"horde-replay\",\"version\":9}\n", "version"},
        {"negative seed",
         R"({"replay":"horde-replay","version":1,"mode":"sim","seed":-1})"
         "\n",
         "seed"},
        {"frames out of order", header + "{\"f\":0,\"dt\":0.1}\n{\"f\":0,\"dt\":0.1}\n{\"end\":1}\n",
         "line 3"},
        {"first frame not 0", header + "{\"f\":5,\"dt\":0.1}\n{\"end\":6}\n", "frame 0"},
        {"bad touch phase", header + "{\"f\":0,\"dt\":0.1,\"t\":[[1,9,0,0,0,0,0,0]]}\n{\"end\":1}\n",
         "touch"},
        {"touch of strings", header + "{\"f\":0,\"dt\":0.1,\"t\":[[\"a\"]]}\n{\"end\":1}\n", "touch"},
        {"unknown key", header + "{\"f\":0,\"dt\":0.1,\"kh\":[\"Hyper\"]}\n{\"end\":1}\n", "key"},
        {"huge number", header + "{\"f\":0,\"dt\":1e400}\n{\"end\":1}\n", "line 2"},
        {"end before last frame", header + "{\"f\":3,\"dt\":0.1}\n{\"end\":2}\n", "line 2"},
        {"text after end", good + "{\"f\":99,\"dt\":0.1}\n", "after the end"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(Replay, ContentHashFollowsEveryByteAndName) {
    test::TempFolder dir;
    std::filesystem::create_directories(dir.File("items"));
    test::WriteAll(dir.File("core.json"), "{\"a\": 1}");
    test::WriteAll(dir.File("items/x.json"), "[]");
    const std::string base = HashContentFolder(dir.path());
    ASSERT_EQ(base.size(), 16u);
    EXPECT_EQ(HashContentFolder(dir.path()), base);

    test::WriteAll(dir.File("core.json"), "{\"a\": 2}");
    const std::string changed = HashContentFolder(dir.path());
    EXPECT_NE(changed, base);
    test::WriteAll(dir.File("core.json"), "{\"a\": 1}");
    EXPECT_EQ(HashContentFolder(dir.path()), base);

    std::filesystem::rename(dir.File("items/x.json"), dir.File("items/y.json"));
    EXPECT_NE(HashContentFolder(dir.path()), base);
    EXPECT_EQ(HashContentFolder(dir.File("missing")), "");

    Replay r;
    r.header.contentHash = base;
    std::string error;
    EXPECT_FALSE(CheckReplayContent(r, dir.path(), error));
    EXPECT_NE(error.find("other content"), std::string::npos) << error;
}

TEST(Replay, SavingKeepsTheNewestTwenty) {
    test::TempFolder dir;
    std::vector<std::filesystem::path> written;
    for (int i = 0; i < 23; ++i) {
        written.push_back(SaveReplay("run " + std::to_string(i), dir.path()));
        ASSERT_FALSE(written.back().empty());
    }
    size_t kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.File("replays"))) {
        (void)e;
        ++kept;
    }
    EXPECT_EQ(kept, 20u);
    EXPECT_FALSE(std::filesystem::exists(written[2]));
    EXPECT_TRUE(std::filesystem::exists(written[3]));
    EXPECT_EQ(test::ReadAll(written.back().string()), "run 22");
}

} // namespace
} // namespace horde
