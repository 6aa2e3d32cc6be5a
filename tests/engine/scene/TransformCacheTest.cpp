// World rotation, scale and position are cached per transform: every change of an ancestor,
// whatever was read before it, must reach the descendants' cached values.
#include "engine/scene/Scene.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Transform;

// The world values composed by hand from the local ones, up the chain.
struct World {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

World Compose(const Transform& t) {
    if (const Transform* p = t.parent()) {
        const World w = Compose(*p);
        return {w.position + w.rotation * (w.scale * t.localPosition()),
                glm::normalize(w.rotation * t.localRotation()), w.scale * t.localScale()};
    }
    return {t.localPosition(), t.localRotation(), t.localScale()};
}

void ExpectWorld(const Transform& t, const char* step) {
    const World w = Compose(t);
    const glm::vec3 p = t.position();
    const glm::quat r = t.rotation();
    const glm::vec3 s = t.lossyScale();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(p[i], w.position[i], 1e-4f) << step;
        EXPECT_NEAR(s[i], w.scale[i], 1e-5f) << step;
    }
    EXPECT_NEAR(std::abs(glm::dot(r, w.rotation)), 1.0f, 1e-5f) << step;
    const glm::vec3 f = t.forward();
    const glm::vec3 expected = w.rotation * glm::vec3(0, 0, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(f[i], expected[i], 1e-5f) << step;
    }
}

TEST(TransformCache, AncestorChangesReachCachedDescendants) {
    engine::Scene scene;
    GameObject* root = scene.CreateObject("Root");
    GameObject* mid = scene.CreateObject("Mid", root);
    GameObject* leaf = scene.CreateObject("Leaf", mid);
    GameObject* other = scene.CreateObject("Other");
    other->transform().SetLocalPosition({5, 0, -2});
    other->transform().SetLocalRotation(glm::angleAxis(1.1f, glm::vec3(1, 0, 0)));
    mid->transform().SetLocalPosition({0, 1, 2});
    leaf->transform().SetLocalPosition({0.5f, 0, 1});
    leaf->transform().SetLocalRotation(glm::angleAxis(0.3f, glm::vec3(0, 0, 1)));

    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"root turns", [&] { root->transform().SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0))); }},
        {"mid turns", [&] { mid->transform().SetLocalRotation(glm::angleAxis(-0.4f, glm::vec3(1, 0, 0))); }},
        {"root scales",
         [&] {
             root->transform().SetLocalScale({1.5f, 1.5f, 1.5f}); // uniform: no shear down the chain
         }},
        {"root moves",
         [&] {
             root->transform().SetPosition({3, -1, 4});
         }},
        {"mid set in world", [&] { mid->transform().SetRotation(glm::angleAxis(2.0f, glm::vec3(0, 0, 1))); }},
        {"mid reparented", [&] { mid->SetParent(other, false); }},
        {"new parent turns",
         [&] { other->transform().SetLocalRotation(glm::angleAxis(0.2f, glm::vec3(0, 1, 0))); }},
        {"leaf turns",
         [&] {
             leaf->transform().SetLocalEulerDegrees({10, 20, 30});
         }},
    };
    for (const auto& [name, change] : steps) {
        // Read first so that the caches are clean, then read the leaf once more after the change:
        // the middle read of the parent alone must not leave the leaf stale either.
        ExpectWorld(leaf->transform(), name);
        change();
        ExpectWorld(mid->transform(), name);
        ExpectWorld(leaf->transform(), name);
    }
}

TEST(TransformCache, VersionMovesWhenAnAncestorMovesEvenUnread) {
    engine::Scene scene;
    GameObject* root = scene.CreateObject("Root");
    GameObject* leaf = scene.CreateObject("Leaf", scene.CreateObject("Mid", root));
    const uint64_t v0 = leaf->transform().version();
    root->transform().SetLocalPosition({1, 0, 0});
    root->transform().SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    const uint64_t v1 = leaf->transform().version();
    EXPECT_NE(v0, v1);
    EXPECT_EQ(leaf->transform().version(), v1); // reading does not move it
    root->transform().SetLocalScale({2, 2, 2});
    EXPECT_NE(leaf->transform().version(), v1);
    EXPECT_NEAR(leaf->transform().lossyScale().x, 2.0f, 1e-6f);
}

} // namespace
