#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::Log;
using engine::LogLevel;

TEST(Log, ListenersGetEveryLevelAndGoWithTheirToken) {
    engine::LogCapture capture;
    std::vector<LogLevel> seen;
    {
        auto token = Log::AddListener([&](const engine::LogEntry& e) { seen.push_back(e.level); });
        Log::Info("a");
        Log::Warning("b");
        Log::Error("c");
        Log::Debug("d");
    }
    Log::Info("after");
    EXPECT_EQ(seen,
              (std::vector<LogLevel>{LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Debug}));
    EXPECT_EQ(capture.Count(LogLevel::Info), 2);
    EXPECT_TRUE(capture.Contains("after"));
}

TEST(Log, ListenerRemovingItselfWhileCalledIsSafe) {
    engine::LogCapture capture;
    engine::LogListenerToken token;
    int calls = 0;
    token = Log::AddListener([&](const engine::LogEntry&) {
        ++calls;
        token.Reset();
    });
    Log::Info("one");
    Log::Info("two");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture.Count(LogLevel::Info), 2);
}

TEST(Log, DebugTracesStayOffStderrUnlessAskedFor) {
    auto printed = [](bool debugToStderr) {
        Log::SetDebugToStderr(debugToStderr);
        ::testing::internal::CaptureStderr();
        Log::Debug("trace");
        Log::Warning("shown");
        const std::string err = ::testing::internal::GetCapturedStderr();
        Log::SetDebugToStderr(false);
        return err;
    };
    EXPECT_EQ(printed(false), "[warning] shown\n");
    EXPECT_EQ(printed(true), "[debug] trace\n[warning] shown\n");
}

} // namespace
