#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;

struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ":Awake"); }
    void OnEnable() override { log->push_back(tag + ":OnEnable"); }
    void Start() override { log->push_back(tag + ":Start"); }
    void Update() override { log->push_back(tag + ":Update"); }
    void FixedUpdate() override { log->push_back(tag + ":FixedUpdate"); }
    void LateUpdate() override { log->push_back(tag + ":LateUpdate"); }
    void OnDisable() override { log->push_back(tag + ":OnDisable"); }
    void OnDestroy() override { log->push_back(tag + ":OnDestroy"); }
};

TEST(SceneLifecycle, HooksRunInDocumentedOrderAndDestroyIsDeferred) {
    std::vector<std::string> log;
    Scene scene;
    GameObject* go = scene.CreateObject("a");
    go->AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    log.clear();
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:Update", "a:FixedUpdate", "a:LateUpdate"}));
    log.clear();
    auto handle = go->handle();
    scene.Destroy(go);
    EXPECT_TRUE(handle.Get() != nullptr) << "destroy waits for the end of the frame";
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "a:FixedUpdate", "a:LateUpdate", "a:OnDisable",
                                             "a:OnDestroy"}));
    EXPECT_EQ(handle.Get(), nullptr);
}

} // namespace
