#pragma once
// The SDKs behind the publisher adapter. No service is connected: the publisher and analytics
// SDKs write their events to an AnalyticsLog, the social-network SDK only remembers that it was
// initialised.
//
//   publisher game_started   {"sdk":"publisher","event":"game_started","level":"level_1","properties":{}}
//   publisher game_finished {..."event":"game_finished","levelComplete":true,"score":0,"level":"level_1",...}
//   analytics build          {"sdk":"analytics","event":"build","build":"0.1"}
//   analytics progression    {"sdk":"analytics","event":"progression","status":"Start","progression":"game",
//                             "score":0,"build":"0.1"}
// A null log makes every call do nothing.
#include "game/publisher/IQuill.h"

#include <optional>
#include <string>

namespace VARN {

class AnalyticsLog;

class PublisherSdk {
public:
    explicit PublisherSdk(AnalyticsLog* log = nullptr) : log_(log) {}
    void GameStarted(const std::string& levelNumber, const EventProperties& properties);
    void GameFinished(bool levelComplete, float score, const std::string& levelNumber,
                      const EventProperties& properties);

private:
    AnalyticsLog* log_;
};

enum class ProgressionStatus { Start, Complete, Fail };

class AnalyticsSdk {
public:
    explicit AnalyticsSdk(AnalyticsLog* log = nullptr) : log_(log) {}
    void SetBuild(const std::string& buildName);
    const std::string& build() const { return build_; }
    void Progression(ProgressionStatus status, const std::string& progression, std::optional<int> score);

private:
    AnalyticsLog* log_;
    std::string build_;
};

class SocialSdk {
public:
    bool IsInitialized() const { return initialized_; }
    void Init() { initialized_ = true; }

private:
    bool initialized_ = false;
};

} // namespace VARN
