/*
 * Builds the JSON events of the publisher and analytics SDKs and hands them to the shared
 * AnalyticsLog. Each event is assembled field by field in an ordered object, so the order of the
 * assignments is the order of the fields in the written line. The result of Append is ignored, so
 * a failed write does not reach the game.
 */
#include "game/publisher/PublisherSdks.h"

#include "game/publisher/AnalyticsLog.h"

#include <cmath>

namespace VARN {

namespace {

using engine::data::OrderedJson;

OrderedJson Properties(const EventProperties& properties) {
    OrderedJson j = OrderedJson::object();
    for (const auto& [key, value] : properties) {
        // The map holds Json and the event is OrderedJson, so each value is converted by way of
        // its text form.
        j[key] = OrderedJson::parse(value.dump());
    }
    return j;
}

const char* StatusName(ProgressionStatus s) {
    switch (s) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    // Reached only by a value outside the three enumerators, such as one made by a cast.
    return "Unknown";
}

} // namespace

void PublisherSdk::GameStarted(const std::string& levelNumber, const EventProperties& properties) {
    if (log_ == nullptr) {
        return;
    }
    OrderedJson e = OrderedJson::object();
    e["sdk"] = "publisher";
    e["event"] = "game_started";
    e["level"] = levelNumber;
    e["properties"] = Properties(properties);
    log_->Append(e);
}

void PublisherSdk::GameFinished(bool levelComplete, float score, const std::string& levelNumber,
                                const EventProperties& properties) {
    if (log_ == nullptr) {
        return;
    }
    OrderedJson e = OrderedJson::object();
    e["sdk"] = "publisher";
    e["event"] = "game_finished";
    e["levelComplete"] = levelComplete;
    // JSON has no NaN or infinity.
    e["score"] = std::isfinite(score) ? score : 0.0f;
    e["level"] = levelNumber;
    e["properties"] = Properties(properties);
    log_->Append(e);
}

void AnalyticsSdk::SetBuild(const std::string& buildName) {
    // Stored before the log test, so build() answers even without a log.
    build_ = buildName;
    if (log_ == nullptr) {
        return;
    }
    OrderedJson e = OrderedJson::object();
    e["sdk"] = "analytics";
    e["event"] = "build";
    e["build"] = buildName;
    log_->Append(e);
}

void AnalyticsSdk::Progression(ProgressionStatus status, const std::string& progression,
                               std::optional<int> score) {
    if (log_ == nullptr) {
        return;
    }
    OrderedJson e = OrderedJson::object();
    e["sdk"] = "analytics";
    e["event"] = "progression";
    e["status"] = StatusName(status);
    e["progression"] = progression;
    // Without a score the field is left out, which keeps "no score" distinct from a score of 0.
    if (score) {
        e["score"] = *score;
    }
    e["build"] = build_;
    log_->Append(e);
}

} // namespace VARN
