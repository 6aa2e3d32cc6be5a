#pragma once
// A scene with a save controller on a temporary folder and a publisher gateway whose
// "Ads_Rewarded" feature the test switches; its rewarded videos answer at once, not watched
// unless the test says so.
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/publisher/ABFeatures.h"
#include "game/publisher/MetaQuill.h"
#include "game/publisher/RewardedVideoPlayer.h"
#include "game/save/PersitantDataUtils.h"
#include "game/save/SavedDataController.h"
#include "game/testing/TempFolder.h"
#include "game/toolkit/abtests/ABFeaturesController.h"

#include <gtest/gtest.h>

namespace horde::test {

class InstantVideos : public VARN::RewardedVideoPlayer {
public:
    bool watched = false;
    std::vector<std::string> played;
    bool IsAvailable() const override { return true; }
    void Play(const std::string& placement, std::function<void(bool)> done) override {
        played.push_back(placement);
        done(watched);
    }
};

class MetaFixture : public ::testing::Test {
protected:
    MetaFixture() {
        PersitantDataUtils::SetPersistentDataPath(folder.path());
        root = scene.CreateObject("App");
        save = root->AddComponent<SavedDataController>();
        features = root->AddComponent<VARN::Toolkit::ABTests::ABFeaturesController>();
        quill = root->AddComponent<VARN::MetaQuill>();
        videos = root->AddComponent<InstantVideos>();
        quill->source()->SetVideoPlayer(videos->handle<VARN::RewardedVideoPlayer>());
        SetRewardedVideos(false);
    }
    void SetRewardedVideos(bool on) {
        VARN::Toolkit::ABTests::ABFeaturesDef def;
        def.features.push_back({VARN::ABFeatures::Ads_Rewarded, on, {}});
        features->Configure(def, {});
    }
    SavedData& Saved() { return save->SavedData(); }
    long long Coins() { return Saved().inventory.GetCount(SavedDataTUType::CURRENCY); }
    void SetCoins(long long n) { Saved().inventory.SetCount(SavedDataTUType::CURRENCY, n); }
    SavedData OnDisk() {
        SavedData d;
        EXPECT_TRUE(PersitantDataUtils::LoadData(save->dataPath, d));
        return d;
    }

    TempFolder folder;
    engine::LogCapture log;
    engine::Scene scene;
    engine::GameObject* root = nullptr;
    SavedDataController* save = nullptr;
    VARN::Toolkit::ABTests::ABFeaturesController* features = nullptr;
    VARN::MetaQuill* quill = nullptr;
    InstantVideos* videos = nullptr;
};

} // namespace horde::test
