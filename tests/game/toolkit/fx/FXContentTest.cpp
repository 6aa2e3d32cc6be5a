// The authored effects and shakes: they load cleanly, play and go back to their pool.
#include "game/toolkit/fx/FXContent.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/fx/FXCamShake.h"
#include "game/toolkit/pooling/PooledObject.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace VARN::Toolkit;
using engine::GameObject;

// Ids that the content folder must provide. A new effect is not covered by the test below until
// its id is added here.
const char* const kEffects[] = {"muzzle_flash",  "impact_concrete",
                                "impact_metal",  "impact_dirt",
                                "impact_wood",   "blood",
                                "zombie_hit",    "zombie_death",
                                "explosion",     "heal",
                                "shield",        "speed",
                                "pickup_common", "pickup_rare",
                                "pickup_epic",   "pickup_legendary",
                                "upgrade_pop"};

// One line per error. It serves both as failure text and as the string searched for file and value
// names in the bad-content test.
std::string Describe(const engine::data::LoadErrors& errors) {
    std::string s;
    for (const auto& e : errors) {
        s += e.ToString() + "\n";
    }
    return s;
}

// Plays each authored effect once in the same scene, then lets time run until all of them should
// be back in the pool. Loading problems stop the test early, since later failures would only be
// their echo.
TEST(FXContentTest, EveryEffectLoadsPlaysItsParticlesAndGoesBack) {
    engine::data::LoadErrors errors;
    auto content = LoadFXContent(HORDE_CONTENT_DIR, errors);
    ASSERT_TRUE(errors.empty()) << Describe(errors);
    ASSERT_NE(content->FindShake("explosion"), nullptr);
    ASSERT_NE(content->FindShake("player_hit"), nullptr);

    engine::Scene scene;
    scene.CreateObject("Pools")->AddComponent<Pooling::PoolsManager>();
    GameObject* camGo = scene.CreateObject("Main Camera");
    camGo->AddComponent<engine::render::Camera>();
    auto* shaker = camGo->AddComponent<FXCamShake>();
    // Must equal the target id that the explosion effect names in its content, as a shake reaches
    // only shakers with that id.
    shaker->id = "MainCamera";
    GameObject* spawner = scene.CreateObject("Spawner");

    // Starts after loading, so the zero-warnings check covers playing alone.
    engine::LogCapture log;
    std::vector<Pooling::PooledObject*> played;
    for (const char* id : kEffects) {
        const FXTemplate* tpl = content->Find(id);
        ASSERT_NE(tpl, nullptr) << id;
        FX* fx = FX::TryPlayInstance(tpl, spawner);
        ASSERT_NE(fx, nullptr) << id;
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(fx->particlesArray.empty()) << id;
        for (const auto& ref : fx->particlesArray) {
            ASSERT_NE(ref.get(), nullptr) << id;
            EXPECT_TRUE(ref->isEmitting()) << id;
        }
        // These pointers stay valid after the effects finish, because a pooled copy is put back
        // and not destroyed.
        played.push_back(fx->GetComponent<Pooling::PooledObject>());
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_TRUE(shaker->shaking); // the explosion
    // 150 frames at 1/60 s are 2.5 s. An effect authored to last longer needs more frames here, or
    // it will still count as used.
    for (int i = 0; i < 150; ++i) {
        scene.Frame(1.0 / 60.0);
    }
    for (auto* p : played) {
        EXPECT_FALSE(p->Used()) << p->gameObject().name();
    }
}

TEST(FXContentTest, BadEffectFilesAreReportedWithTheirFile) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "horde_fx_bad_content";
    // Clears what an aborted earlier run may have left, since the cleanup at the end is then
    // skipped.
    fs::remove_all(dir);
    fs::create_directories(dir / "fx" / "templates");
    fs::create_directories(dir / "fx" / "shakes");
    // Text where a number belongs. The temporary stream closes at the end of the statement, so the
    // file is complete before loading.
    std::ofstream(dir / "fx" / "shakes" / "wobble.json") << R"({"shakeDuration": "long"})";
    // Three separate faults in one file: an unknown shape, a particle reference that matches no
    // object, and an unknown shake id. All three must be reported, so the loader may not stop at
    // the first.
    std::ofstream(dir / "fx" / "templates" / "bad.json") << R"({"root": {"name": "Bad", "components": [
              {"type": "ParticleSystem", "fields": {"shape": "Torus"}},
              {"type": "FX", "fields": {"particlesArray": ["Nope"], "camShake": "missing"}}]}})";
    engine::data::LoadErrors errors;
    auto content = LoadFXContent(dir.string(), errors);
    const std::string all = Describe(errors);
    EXPECT_NE(all.find("wobble.json"), std::string::npos) << all;
    EXPECT_NE(all.find("Torus"), std::string::npos) << all;
    EXPECT_NE(all.find("Nope"), std::string::npos) << all;
    EXPECT_NE(all.find("missing"), std::string::npos) << all;
    // What loaded is still usable.
    EXPECT_NE(content->Find("bad"), nullptr);
    EXPECT_NE(content->FindShake("wobble"), nullptr);
    fs::remove_all(dir);

    engine::data::LoadErrors none;
    auto empty = LoadFXContent((fs::temp_directory_path() / "horde_fx_no_such_folder").string(), none);
    // A folder that does not exist counts as empty content, not as an error.
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(empty->Find("explosion"), nullptr);
}

} // namespace
