/*
 * Checks how particle systems emit, age, move and stop, mostly by calling Simulate with chosen
 * steps so that particle counts can be worked out by hand. Play or Emit creates the particles,
 * Simulate advances them, and Stop ends emission with or without clearing what is alive. The last
 * test lets the scene drive the systems instead, to compare scaled with unscaled time.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace engine::render;

struct ParticleFixture : ::testing::Test {
    Scene scene;
    ParticleSystem* Make(const ParticleSystemDef& def, GameObject* parent = nullptr) {
        return scene.CreateObject("Fx", parent)->AddComponent<ParticleSystem>(def);
    }
};

TEST_F(ParticleFixture, BurstsFireOncePerCycleAndParticlesDieAtTheirLifetime) {
    ParticleSystemDef def;
    def.duration = 1.0f;
    def.looping = true;
    // Each burst is a time within the cycle and a count.
    def.bursts = {{0.0f, 10}, {0.5f, 5}};
    def.startLifetime = {0.3f, 0.3f};
    ParticleSystem* ps = Make(def);
    ps->Play();
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Simulate(0.25f); // t = 0.35: the first burst has died
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Simulate(0.2f); // t = 0.55
    EXPECT_EQ(ps->particleCount(), 5);
    // A frame that jumps over the end of the cycle still fires the next cycle's first burst once.
    ps->Simulate(0.5f); // t = 1.05
    // The step from 0.55 to 1.05 crosses the cycle's end at 1.0. The five from 0.5 have outlived
    // their 0.3 s, so all ten are new.
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Stop();
    // A plain Stop lets living particles finish, so time must pass before the count reaches zero.
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleFixture, RateEmitsOverTimeAndThePoolCaps) {
    ParticleSystemDef def;
    def.looping = true;
    def.rateOverTime = 100.0f;
    def.startLifetime = {10.0f, 10.0f};
    def.maxParticles = 50;
    ParticleSystem* ps = Make(def);
    ps->Play();
    for (int i = 0; i < 20; ++i) {
        ps->Simulate(0.01f);
    }
    // 20 steps of 0.01 s at 100 per second make 20; rounding of the fractions may shift one across
    // a step.
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    ps->Simulate(1.0f);
    // Another 100 are due, but the pool holds 50, and the 10 s lifetime means none has died to
    // make room.
    EXPECT_EQ(ps->particleCount(), 50) << "emission beyond the pool is dropped";
    ps->Emit(-3);
    ps->Stop(true, StopBehavior::StopEmittingAndClear);
    // Clearing works at once, with no Simulate in between.
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleFixture, GravityVelocityAndEndValuesShapeEachParticle) {
    ParticleSystemDef def;
    def.shape = EmitShape::Cone;
    def.shapeAngle = 0.0f; // straight along the emitter's forward
    def.startSpeed = {2.0f, 2.0f};
    def.gravityModifier = 1.0f;
    def.startLifetime = {2.0f, 2.0f};
    def.startColor = {1, 1, 1, 1};
    def.endColor = {1, 1, 1, 0};
    def.endSizeMultiplier = 0.0f;
    ParticleSystem* ps = Make(def);
    ps->transform().SetPosition({0, 5, 0});
    ps->Emit(1);
    // One second in all, half of the 2 s lifetime, so the end values below are half reached.
    for (int i = 0; i < 100; ++i) {
        ps->Simulate(0.01f);
    }
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.z, 2.0f, 1e-3f);
    // The exact fall is 4.905. Stepping by 0.01 s can be off by about 0.5 * 9.81 * 0.01 = 0.049,
    // which the tolerance covers.
    EXPECT_NEAR(p.position.y, 5.0f - 0.5f * 9.81f, 0.06f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    // Half way to a multiplier of 0, the particle has half its starting size.
    EXPECT_NEAR(p.size, 0.05f, 1e-3f);
}

TEST_F(ParticleFixture, PlayAndStopReachChildrenAndSeedsReplay) {
    ParticleSystemDef def;
    def.bursts = {{0.0f, 20}};
    def.shape = EmitShape::Sphere;
    def.shapeRadius = 1.0f;
    def.startLifetime = {5.0f, 5.0f};
    ParticleSystem* parent = Make(def);
    ParticleSystem* child = Make(def, &parent->gameObject());
    parent->Play();
    EXPECT_TRUE(child->isEmitting());
    parent->Simulate(0.1f);
    child->Simulate(0.1f);
    ASSERT_EQ(child->particleCount(), 20);
    for (int i = 0; i < 20; ++i) {
        // Exact comparison is fine because both systems run the same settings through the same
        // single step.
        EXPECT_EQ(parent->particles()[i].position, child->particles()[i].position)
            << "same seed, same particles";
    }
    parent->Stop(false);
    EXPECT_TRUE(child->isEmitting()) << "without children only the parent stops";
    parent->Stop();
    EXPECT_FALSE(child->isEmitting());
    // Stopped systems stay registered.
    EXPECT_EQ(RenderWorld::Of(scene).particleSystems().size(), 2u);
}

TEST_F(ParticleFixture, SceneStepsOnScaledOrUnscaledTime) {
    ParticleSystemDef def;
    def.bursts = {{0.0f, 3}};
    def.startLifetime = {0.5f, 0.5f};
    ParticleSystem* scaled = Make(def);
    def.useUnscaledTime = true;
    ParticleSystem* unscaled = Make(def);
    scaled->Play();
    unscaled->Play();
    // Runs at normal speed so both bursts fire before time is frozen.
    scene.Frame(0.1);
    scene.clock().SetTimeScale(0.0f);
    // One second of real time, twice the 0.5 s lifetime.
    for (int i = 0; i < 10; ++i) {
        scene.Frame(0.1);
    }
    EXPECT_EQ(scaled->particleCount(), 3) << "frozen with game time";
    EXPECT_EQ(unscaled->particleCount(), 0);
}

} // namespace
