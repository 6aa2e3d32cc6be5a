#pragma once
// What the screens ask of the application: the game flow (start, quit, the level played), the
// player's progress and the publisher's adverts. The application controller answers these;
// until it exists the game answers them itself (Game.cpp).
//
// No advertising service is connected: an interstitial completes at once; a rewarded video is
// the screens' local stand-in (UIRewardedVideoStandIn.h) when the game has one, and by default
// none is available.
#include <cstdint>
#include <functional>
#include <string>

namespace horde {

class CoreController;
class TimeManager;
struct UIMetaServices;

class UIAppLink {
public:
    virtual ~UIAppLink() = default;

    virtual CoreController* Core() const = 0;
    virtual TimeManager* Time() const = 0;
    // The saved player level: index of the next level to play.
    virtual long long PlayerLevel() const = 0;
    // Best score recorded for a level (0 when never won).
    virtual int64_t BestScore(long long levelIdx) const = 0;
    // Warm up the player's current level (the loading screen).
    virtual void GoCurrentLevel() = 0;
    // Start the warmed-up level.
    virtual void Go() = 0;
    // Leave the game for the menus.
    virtual void Quit() = 0;

    virtual void ShowInterstitial(const std::function<void()>& done) { done(); }
    virtual bool IsRewardedVideoAvailable() const { return false; }
    virtual void ShowRewardedVideo(const std::string& /*placement*/, const std::function<void(bool)>& done) {
        done(false);
    }
    // A/B features ("Ads_Rewarded"...); off without an A/B controller.
    virtual bool IsFeatureActive(const std::string& /*feature*/) const { return false; }

    // The meta game behind the menus (upgrades, idle rewards, leaderboard, settings...); null
    // when the game runs alone, and the menus then show what they can without it.
    virtual const UIMetaServices* Meta() const { return nullptr; }
    // The level the next game plays (the saga map centres on it).
    virtual long long SelectedLevel() const { return PlayerLevel(); }
    // Stars of a level's best score; 0 for a level never won.
    virtual int LevelStars(long long /*levelIdx*/) const { return 0; }
    // Best score over all levels (the main menu).
    virtual int64_t BestScoreOverall() const { return BestScore(PlayerLevel()); }
    // True while the first-run tutorial has not ended: the main menu then starts a game at once.
    virtual bool TutorialPending() const { return false; }
    virtual void ResetTutorial() {}
};

} // namespace horde
