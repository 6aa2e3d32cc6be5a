#pragma once
// What the game asks of the publisher's services: cohorts, advertising, progression events and
// consent. Both the scene gateway (MetaQuill) and the SDK adapter (QuilletAdapter) answer it.
//
// Every callback is called exactly once: inside the request, except a rewarded video's, which
// answers when the video ends (a later frame).
#include "engine/data/Record.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace VARN {

// Extra values of a progression event (always empty in this game).
using EventProperties = std::map<std::string, engine::data::Json>;

class IQuill {
public:
    virtual ~IQuill() = default;

    virtual std::vector<std::string> GetAbTests() = 0;
    virtual std::string GetPlayerCohort() = 0;
    // An empty name resets the player's cohort (the next query draws again).
    virtual void SetPlayerCohort(const std::string& cohortName) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    // `callback(watchedToTheEnd)`, when the video ends; at once, with false, when none can play.
    virtual void ShowRewardedVideo(std::function<void(bool)> callback, const std::string& rewardedType) = 0;
    virtual void ShowInterstitial(std::function<void()> onComplete) = 0;
    virtual void OnGameStarted(const std::string& levelNumber, const EventProperties& eventProperties) = 0;
    virtual void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                                const EventProperties& eventProperties) = 0;
    // `callback(gdprApplies)`.
    virtual void RequestGdprApplicability(std::function<void(bool)> callback) = 0;
    virtual void ShowGDPRSettings() = 0;
    virtual void ShowGDPRBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void ShowCrossPromo() = 0;
    virtual void HideCrossPromo() = 0;
};

} // namespace VARN
