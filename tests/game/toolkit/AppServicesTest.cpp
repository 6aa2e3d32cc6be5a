#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/ComponentsUtils.h"
#include "game/toolkit/UniqueInstance.h"
#include "game/toolkit/services/PauseController.h"
#include "game/toolkit/services/RatingManager.h"
#include "game/toolkit/services/ScreenAutorotation.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace VARN::Toolkit {
namespace {

// A device for the tests: its platform, its settings and what it was asked.
class FakeDevice : public PlatformServices {
public:
    RuntimePlatform platform = RuntimePlatform::Android;
    bool editor = false;
    // The transparent comparator std::less<> lets find take the string_view below without building
    // a std::string.
    std::map<std::string, int, std::less<>> settings;
    std::vector<std::string> opened;
    std::vector<bool> rotation;

    RuntimePlatform Platform() const override { return platform; }
    bool IsEditor() const override { return editor; }
    bool OpenUrl(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
    std::optional<int> ReadSystemSetting(std::string_view name) override {
        auto it = settings.find(name);
        // A setting that was never put in the map reads as nullopt, which is different from a
        // stored 0.
        return it == settings.end() ? std::nullopt : std::optional<int>(it->second);
    }
    // Every call is recorded, even with an unchanged value, so a test can count writes as well as
    // check them.
    void SetAutoRotation(bool allowed) override { rotation.push_back(allowed); }
};

class AppServicesTest : public ::testing::Test {
protected:
    void Frames(double realSeconds) {
        // Adding 0.1 ten times gives slightly less than 1.0, so without the 1e-9 margin
        // Frames(1.0) would run an eleventh frame.
        for (double t = 0; t < realSeconds - 1e-9; t += 0.1) {
            scene.Frame(0.1);
        }
    }
    engine::LogCapture log;
    // Members are destroyed in reverse order, so the device outlives the scene whose components
    // were given its address.
    FakeDevice device;
    engine::Scene scene;
};

TEST_F(AppServicesTest, PauseOnlyWhileStartedAndResumeAfterARealTimeCountdown) {
    auto* pause = scene.CreateObject("Pause")->AddComponent<PauseController>(&device);
    std::vector<std::string> events;
    engine::SubscriptionBag subs;
    subs += pause->onGamePaused.Subscribe([&] { events.push_back("paused"); });
    subs += pause->onGameResuming.Subscribe([&] { events.push_back("resuming"); });
    subs += pause->onGameResumed.Subscribe([&] { events.push_back("resumed"); });

    // This call must leave no trace: the event list checked below holds a single "paused", from
    // the second call.
    pause->OnApplicationPause(true);
    EXPECT_FALSE(pause->Paused()) << "nothing to pause before the game starts";
    pause->StartGame();
    pause->OnApplicationPause(true);
    EXPECT_TRUE(pause->Paused());
    scene.clock().SetTimeScale(0.0f); // the countdown runs on real time
    pause->OnApplicationPause(false);
    EXPECT_TRUE(pause->Resuming());
    Frames(2.0);
    // The default countdown is about three seconds: 20 frames of 0.1 leave 1.0, and the tolerance
    // allows for one frame more or less.
    EXPECT_NEAR(pause->ResumingRemainingTime(), 1.0f, 0.11f);
    // Paused and Resuming are both true during the countdown; Paused clears only when it ends.
    EXPECT_TRUE(pause->Paused());
    // 1.2 s covers the remaining second plus the one-frame tolerance.
    Frames(1.2);
    EXPECT_FALSE(pause->Paused());
    EXPECT_FALSE(pause->Resuming());
    EXPECT_FLOAT_EQ(pause->ResumingRemainingTime(), 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"paused", "resuming", "resumed"}));

    // The settings are read when they are needed, so changing them between pauses takes effect
    // without a new component.
    pause->resumingCountdown = 0;
    pause->Pause();
    pause->Resume();
    EXPECT_FALSE(pause->Paused()) << "no countdown: resumed at once";
    // With autoResume off, the app coming back does not start a resume; the pause stays until
    // something else ends it.
    pause->autoResume = false;
    pause->Pause();
    pause->OnApplicationPause(false);
    EXPECT_TRUE(pause->Paused());
    // Stopping the game also clears a pause that is still active, without a Resume call.
    pause->StopGame();
    EXPECT_FALSE(pause->Started());
    EXPECT_FALSE(pause->Paused());
}

TEST_F(AppServicesTest, PausingInTheAuthoringToolNeedsItsSwitch) {
    device.editor = true;
    auto* pause = scene.CreateObject("Pause")->AddComponent<PauseController>(&device);
    pause->StartGame();
    pause->OnApplicationPause(true);
    // The game is started, so only the editor check can have refused this pause.
    EXPECT_FALSE(pause->Paused());
    pause->pauseInEditor = true;
    // The refused pause left the game started, so the same call now works without another
    // StartGame.
    pause->OnApplicationPause(true);
    EXPECT_TRUE(pause->Paused());
}

TEST_F(AppServicesTest, RatingOpensThePageOfTheRunningPlatform) {
    // The static call looks for an instance in the scene; with none it returns false and logs one
    // error.
    EXPECT_FALSE(RatingManager::TryOpenRating());
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "TryOpenRating but there is not RatingManager instance in the scene."),
              1);
    auto* rating = scene.CreateObject("Rating")->AddComponent<RatingManager>(&device);
    // The Android entry is second, so opening it shows that the match is by platform and not by
    // position.
    rating->conf.platformsConf = {{RuntimePlatform::IPhone, "https://store.example/ios"},
                                  {RuntimePlatform::Android, "https://store.example/android"}};
    EXPECT_TRUE(RatingManager::TryOpenRating());
    EXPECT_EQ(device.opened, std::vector<std::string>{"https://store.example/android"});
    // No entry exists for Desktop, so the next call fails with an error instead of falling back to
    // another platform's page.
    device.platform = RuntimePlatform::Desktop;
    EXPECT_FALSE(rating->OpenRating());
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "OpenRating called but no conf defined for current platform."), 1);
}

TEST_F(AppServicesTest, HeadlessRatingLogsTheAddress) {
    // No device is passed here, and the Headless entry is the one that matches; the address ends
    // up in the log.
    auto* rating = scene.CreateObject("Rating")->AddComponent<RatingManager>();
    rating->conf.platformsConf = {{RuntimePlatform::Headless, "https://store.example/page"}};
    EXPECT_TRUE(rating->OpenRating());
    EXPECT_TRUE(log.Contains("https://store.example/page"));
}

TEST_F(AppServicesTest, AutorotationFollowsTheDeviceSettingAtEachFocus) {
    auto* rot = scene.CreateObject("Rotation")->AddComponent<ScreenAutorotation>(&device);
    // The missing setting still causes a write of false, the first entry in the list checked
    // below.
    rot->OnApplicationFocus(true); // unreadable: off
    device.settings["accelerometer_rotation"] = 1;
    // Losing focus writes nothing: three focus calls give only two recorded values.
    rot->OnApplicationFocus(false);
    rot->OnApplicationFocus(true);
    EXPECT_TRUE(rot->rotationAllowed());
    EXPECT_EQ(device.rotation, (std::vector<bool>{false, true}));
}

// The counter belongs to each object, so a test can tell which instance ran its creation hook.
class Service : public UniqueInstance<Service> {
public:
    int created = 0;

protected:
    void OnInstanceCreated() override { ++created; }
};

TEST_F(AppServicesTest, ASecondSingleInstanceWarnsAndStillRunsItsCreation) {
    auto* first = scene.CreateObject("A")->AddComponent<Service>();
    auto* second = scene.CreateObject("B")->AddComponent<Service>();
    // The first instance keeps the role; the second is neither removed nor put in its place.
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(second->created, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "There is more than one instance of type Service"), 1);
}

class Part : public engine::Component {};

TEST_F(AppServicesTest, RequiredComponentsAreFoundOnceAndKept) {
    engine::GameObject* root = scene.CreateObject("Root");
    engine::GameObject* child = scene.CreateObject("Child", root);
    auto* owner = child->AddComponent<Part>();
    Part* self = nullptr;
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponent(*owner, self));
    EXPECT_EQ(self, owner);
    auto* up = root->AddComponent<Part>();
    // The field starts with a component of another object; a fresh lookup from owner would replace
    // it with owner, so the check below can tell the two apart.
    Part* kept = up;
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponent(*owner, kept));
    EXPECT_EQ(kept, up) << "a set field is kept";
    Service* none = nullptr;
    // Neither the child nor the root has a Service, so the lookup reports failure.
    EXPECT_FALSE(ComponentsUtils::GetRequiredComponentInParent(*owner, none));
    Part* below = nullptr;
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInChildren(*up, below));
    // The search starts at the object itself, so root's own Part wins over the one on its child.
    EXPECT_EQ(below, up);
}

} // namespace
} // namespace VARN::Toolkit
