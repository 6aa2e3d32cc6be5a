// Effects on the pool, animator triggers, camera shake around rendering, billboards.
#include "game/toolkit/fx/FX.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/log/WarnOnce.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"
#include "game/health/FXDamageablePlayer.h"
#include "game/toolkit/fx/DelayedDestroy.h"
#include "game/toolkit/fx/FXCamShake.h"
#include "game/toolkit/fx/FXRegistry.h"
#include "game/toolkit/fx/FacingCamera.h"
#include "game/toolkit/pooling/PooledObject.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using namespace VARN::Toolkit;
using engine::GameObject;
using engine::render::ParticleSystem;

// Wide enough for float rounding in rotations and parent transforms, far below the offsets the
// tests use.
constexpr float kEps = 1e-4f;

// Compares each axis on its own, so a failure names the component that is off.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Builds effects in code instead of loading them, so a test controls their delay and particles
// exactly. Tests play a template, advance the scene with Run and look at whether the copy is used
// or back in the pool.
class FXFixture : public ::testing::Test {
protected:
    engine::Scene scene;
    // Created while the fixture is constructed, so the pool exists before a test body plays
    // anything. It uses the scene, which must stay declared above it.
    Pooling::PoolsManager* pools = scene.CreateObject("Pools")->AddComponent<Pooling::PoolsManager>();
    // Counts runs of the template's builder. A copy taken from the pool does not raise it, which
    // is how reuse is told from a rebuild.
    int built = 0;

    // An effect of one particle system, released `delay` seconds after it plays.
    std::unique_ptr<FXTemplate> MakeTemplate(std::string name, float delay, bool withParticles = true,
                                             bool unscaled = false) {
        // The parameters are captured by value because the builder runs later, when MakeTemplate
        // has long returned. Only the counter is reached through the fixture.
        return std::make_unique<FXTemplate>(name, [=, this](engine::Scene& s, GameObject* parent) {
            ++built;
            GameObject* go = s.CreateObject(name, parent);
            auto* fx = go->AddComponent<FX>();
            // Leaving the particles out gives an effect with an empty list, as the warning test
            // needs.
            if (withParticles) {
                auto* ps = go->AddComponent<ParticleSystem>();
                // The reference is filled with a handle directly, as there is no loader here to
                // resolve it.
                fx->particlesArray.push_back({"", engine::Handle<ParticleSystem>::From(ps)});
            }
            // Ends the effect: when the delay is over, a pooled copy goes back to its pool and an
            // unpooled one is destroyed.
            auto* d = go->AddComponent<DelayedDestroy>();
            d->delay = delay;
            d->unscaledTime = unscaled;
            return go;
        });
    }

    // The default step is 0.1 s, so the frame count reads as tenths of a second. dt is real time;
    // the scene clock applies its own scale.
    void Run(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame(dt);
        }
    }
};

TEST_F(FXFixture, EffectPlaysItsParticlesAndGoesBackToThePoolAfterItsDelay) {
    auto tpl = MakeTemplate("Blood", 0.5f);
    GameObject* spawner = scene.CreateObject("Hit");
    FX* fx = FX::TryPlayInstance(tpl.get(), spawner);
    ASSERT_NE(fx, nullptr);
    auto* pooled = fx->GetComponent<Pooling::PooledObject>();
    EXPECT_TRUE(fx->GetComponent<ParticleSystem>()->isEmitting());
    EXPECT_TRUE(fx->gameObject().activeInHierarchy());

    Run(4); // 0.4 s
    EXPECT_TRUE(pooled->Used());
    Run(2); // past 0.5 s
    EXPECT_FALSE(pooled->Used());
    EXPECT_FALSE(fx->gameObject().activeInHierarchy());
    // A returned copy no longer hangs under its spawner, so destroying the spawner would not take
    // the pooled object with it.
    EXPECT_EQ(fx->gameObject().parent(), pools->poolsContainer());

    // Reused, with a fresh countdown.
    FX* again = FX::TryPlayInstance(tpl.get(), spawner);
    // The same object comes back and the builder has run once, so the second play cost no
    // construction.
    EXPECT_EQ(again, fx);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(pooled->Used());
    // 0.6 s had already passed in the first use. A countdown that carried on from there would
    // release the copy at once instead of after another 0.5 s.
    Run(4);
    EXPECT_TRUE(pooled->Used());
    Run(2);
    EXPECT_FALSE(pooled->Used());
}

TEST_F(FXFixture, UnscaledDelayKeepsRealTimeInSlowMotion) {
    auto scaled = MakeTemplate("Scaled", 0.5f);
    auto unscaled = MakeTemplate("Unscaled", 0.5f, true, true);
    GameObject* spawner = scene.CreateObject("Spawner");
    auto* a = FX::TryPlayInstance(scaled.get(), spawner)->GetComponent<Pooling::PooledObject>();
    auto* b = FX::TryPlayInstance(unscaled.get(), spawner)->GetComponent<Pooling::PooledObject>();
    // The seven frames below are 0.7 s of real time but only 0.07 s of scaled time. That is past
    // the 0.5 s delay for the unscaled copy and far short of it for the other.
    scene.clock().SetTimeScale(0.1f);
    Run(7);
    EXPECT_TRUE(a->Used());
    EXPECT_FALSE(b->Used());
}

// Goes through the order in which a place is chosen: the spawner, a separate parent, the
// template's default container, then the stored position. Each source has its own coordinates, so
// a result shows which one was used. No frame runs, so the copies stay in use and each call yields
// a new one.
TEST_F(FXFixture, InstanceIsPlacedByItsSpawnerParentOrDefaultContainer) {
    auto tpl = MakeTemplate("Spark", 5.0f);
    tpl->storedPosition = {7, 8, 9};
    GameObject* spawner = scene.CreateObject("Muzzle");
    spawner->transform().SetPosition({1, 2, 3});
    // A quarter turn makes the forward check meaningful; with no rotation an ignored orientation
    // would go unnoticed.
    spawner->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    GameObject* follow = scene.CreateObject("Zombie");
    follow->transform().SetPosition({-5, 0, 0});
    GameObject* cont = scene.CreateObject("FxContainer");
    cont->transform().SetPosition({0, 10, 0});

    // Spawner only: under it, at its pose.
    FX* a = FX::TryPlayInstance(tpl.get(), spawner);
    EXPECT_EQ(a->gameObject().parent(), spawner);
    ExpectNear(a->transform().position(), {1, 2, 3});
    // The spawner's rotation is taken over along with its position.
    ExpectNear(a->transform().forward(), spawner->transform().forward());

    // Another parent: follows it, but stands at the spawner.
    FX* b = FX::TryPlayInstance(tpl.get(), spawner, follow);
    EXPECT_EQ(b->gameObject().parent(), follow);
    ExpectNear(b->transform().position(), {1, 2, 3});
    // Moving the parent by one along z takes the effect from z 3 to z 4. It is a true child,
    // placed once in world space and carried along from then on.
    follow->transform().Translate({0, 0, 1});
    ExpectNear(b->transform().position(), {1, 2, 4});

    // No spawner: the template's default container.
    tpl->defaultSpawningCont = cont->handle();
    FX* c = FX::TryPlayInstance(tpl.get());
    EXPECT_EQ(c->gameObject().parent(), cont);
    // Here the container gives both the parent and the position; the stored position is not used
    // yet.
    ExpectNear(c->transform().position(), {0, 10, 0});

    // Neither: a root at the template's stored position.
    tpl->defaultSpawningCont.Reset();
    FX* d = FX::TryPlayInstance(tpl.get());
    EXPECT_EQ(d->gameObject().parent(), nullptr);
    ExpectNear(d->transform().position(), {7, 8, 9});

    // A null template is a permitted call that plays nothing and returns null, so callers need not
    // test optional effects first.
    EXPECT_EQ(FX::TryPlayInstance(nullptr, spawner), nullptr);
}

TEST_F(FXFixture, BadParticleListsWarnAndTheRestStillPlays) {
    // Once-only warnings are remembered for the whole process. Without the reset, an earlier use
    // of the same warning could swallow the one counted here.
    engine::ResetWarnOnce();
    engine::LogCapture log;
    auto bare = MakeTemplate("Puff", 1.0f, false);
    GameObject* spawner = scene.CreateObject("Spawner");
    FX::TryPlayInstance(bare.get(), spawner);
    // The second play must stay silent, so the count below is 1 and not 2.
    FX::TryPlayInstance(bare.get(), spawner);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Effect template Puff has no particle system"), 1);

    auto tpl = MakeTemplate("Sparks", 1.0f);
    FX* fx = FX::TryPlayInstance(tpl.get(), spawner);
    // The null entry goes in front of the real system. Stopping and playing must then step over it
    // to reach the valid one, and a loop that quit at the first null would fail.
    fx->particlesArray.insert(fx->particlesArray.begin(), engine::data::ComponentRef<ParticleSystem>{});
    // Emission has to be off before PlayThis, otherwise the check after it would pass without
    // anything being played.
    fx->StopParticles();
    EXPECT_FALSE(fx->GetComponent<ParticleSystem>()->isEmitting());
    fx->PlayThis();
    EXPECT_TRUE(fx->GetComponent<ParticleSystem>()->isEmitting());
    EXPECT_TRUE(log.Contains("Failed to stop particleSystem in gameobject:" + fx->gameObject().name() +
                             ". ParticleSystem null on list"));
    EXPECT_TRUE(log.Contains("Failed to play particleSystem in gameobject:" + fx->gameObject().name() +
                             ". ParticleSystem null on list"));
}

TEST_F(FXFixture, DamageListenersPlayEffectsThroughThePool) {
    auto tpl = MakeTemplate("ZombieHit", 0.2f);
    auto* player = scene.CreateObject("FxPlayer")->AddComponent<FXDamageablePlayer>();
    GameObject* zombie = scene.CreateObject("Zombie");
    zombie->transform().SetPosition({0, 1, 4});
    // The damaged object acts as the spawner, so the effect appears under the zombie and at its
    // position.
    player->TryPlayInstance(tpl.get(), *zombie, nullptr);
    // A listener without an effect set passes null. The child count below stays at one, so nothing
    // was spawned for it.
    player->TryPlayInstance(nullptr, *zombie, nullptr);
    // Stops here on a wrong count, as the next check reads the first child.
    ASSERT_EQ(zombie->children().size(), 1u);
    ExpectNear(zombie->children()[0]->transform().position(), {0, 1, 4});
    // 0.3 s exceeds the 0.2 s delay. The copy moves back to the pool container and leaves the
    // zombie without children.
    Run(3);
    EXPECT_TRUE(zombie->children().empty());
}

// The def sits inside an effect that is destroyed after 0.1 s, while the shake lasts 2 s. The
// shaker must therefore keep going without anything the effect owned.
TEST_F(FXFixture, ShakeOutlivesTheEffectThatStartedIt) {
    GameObject* camGo = scene.CreateObject("Main Camera");
    auto* cam = camGo->AddComponent<engine::render::Camera>();
    auto* shaker = camGo->AddComponent<FXCamShake>();
    shaker->id = "MainCamera";
    // Not pooled: the copy is destroyed when its delay ends, long before the shake does.
    Pooling::ObjectTemplate boom(
        "Boom",
        [](engine::Scene& s, GameObject* parent) {
            GameObject* go = s.CreateObject("Boom", parent);
            auto* fx = go->AddComponent<FX>();
            FXCamShakeDef d;
            d.shakeDuration = 2.0f;
            d.globalShakeCurve = engine::anim::Curve::Constant(0, 1, 1);
            // Equal limits leave no room for the random draw, so the offset is exactly 0.5 up.
            d.shakeDeltaMin = d.shakeDeltaMax = {0, 0.5f, 0};
            fx->camShakeDef = d;
            fx->camShakeTargetId = "MainCamera";
            go->AddComponent<DelayedDestroy>()->delay = 0.1f;
            return go;
        },
        false);
    ASSERT_NE(FX::TryPlayInstance(&boom, scene.CreateObject("Grenade")), nullptr);
    // After 0.5 s the copy is gone, and about 1.5 s of the shake remain.
    Run(5);
    EXPECT_EQ(scene.Find("Boom"), nullptr);
    ASSERT_TRUE(shaker->shaking);
    // The render events are fired by hand here. The offset goes on in the first and comes off in
    // the second, so they must be invoked as a pair.
    cam->onPreRender.Invoke();
    ExpectNear(camGo->transform().position(), {0, 0.5f, 0});
    cam->onPostRender.Invoke();
    ExpectNear(camGo->transform().position(), {0, 0, 0});
}

TEST_F(FXFixture, EffectPlaysItsSoundUnderItself) {
    // Lasts 0.2 s, but no frame runs in this test, so the sound instance cannot end before it is
    // checked.
    auto clip = engine::audio::AudioSystem::Of(scene).clips().Add({"Boom", 0.2f, ""});
    auto tpl = MakeTemplate("Loud", 1.0f);
    FX* fx = FX::TryPlayInstance(tpl.get(), scene.CreateObject("Spawner"));
    EXPECT_EQ(fx->SfxInstance(), nullptr); // no sound set
    // The sound is optional on an effect. It is set only after the first play, so PlayThis has to
    // look it up anew each time.
    fx->soundFx = Audio::SFX{};
    fx->soundFx->clip = clip;
    fx->PlayThis();
    ASSERT_NE(fx->SfxInstance(), nullptr);
    // Being below the effect, the sound moves with it.
    EXPECT_TRUE(fx->SfxInstance()->gameObject().IsDescendantOf(&fx->gameObject()));
}

// ---- Animator triggers --------------------------------------------------------------------

std::shared_ptr<const engine::anim::AnimatorController> TriggerController() {
    // Holds two triggers: Open, which the effect sends to targets by id, and Play, which it fires
    // on its own animator. The only state has no transitions, so nothing uses up a trigger and
    // GetBool can still read it afterwards.
    engine::anim::AnimatorControllerDef def;
    def.name = "Door";
    def.parameters.push_back({"Open", engine::anim::AnimatorParameterType::Trigger, 0.0f});
    def.parameters.push_back({"Play", engine::anim::AnimatorParameterType::Trigger, 0.0f});
    engine::anim::AnimatorLayerDef layer;
    layer.name = "Base";
    layer.states.push_back({});
    layer.states.back().name = "Idle";
    def.layers.push_back(layer);
    engine::data::LoadErrors errors;
    auto c = engine::anim::AnimatorController::Create(def, "door.json", errors);
    // A definition with errors would make the trigger checks below fail for an unrelated reason.
    EXPECT_TRUE(errors.empty());
    return c;
}

TEST_F(FXFixture, AnimatorTriggersReachEveryEnabledTargetWithTheirId) {
    auto ctrl = TriggerController();
    // A target is an animator with an FXAnimatorTrigger beside it; the id decides which effects
    // reach it, and several targets may share one.
    auto makeTarget = [&](const char* name, const char* id) {
        GameObject* go = scene.CreateObject(name);
        auto* anim = go->AddComponent<engine::anim::Animator>(ctrl);
        go->AddComponent<FXAnimatorTrigger>()->id = id;
        return anim;
    };
    auto* gate1 = makeTarget("Gate1", "Gate");
    auto* gate2 = makeTarget("Gate2", "Gate");
    auto* other = makeTarget("Other", "Fence");
    auto* off = makeTarget("Off", "Gate");
    // Switched off before the effect plays, since the point is who is reachable at that moment.
    off->gameObject().SetActive(false);

    auto tpl = std::make_unique<FXTemplate>("Alarm", [&](engine::Scene& s, GameObject* parent) {
        GameObject* go = s.CreateObject("Alarm", parent);
        auto* fx = go->AddComponent<FX>();
        // Target id first, trigger name second: this sets Open on each active target called Gate.
        fx->animatorTriggers = {{"Gate", "Open"}};
        fx->animator.target =
            engine::Handle<engine::anim::Animator>::From(go->AddComponent<engine::anim::Animator>(ctrl));
        return go;
    });
    FX* fx = FX::TryPlayInstance(tpl.get(), scene.CreateObject("Spawner"));
    EXPECT_TRUE(fx->animator->GetBool("Play"));
    EXPECT_TRUE(gate1->GetBool("Open"));
    EXPECT_TRUE(gate2->GetBool("Open"));
    EXPECT_FALSE(other->GetBool("Open"));
    // Turned on again after the effect has played: the trigger was not queued for the inactive
    // target, so Open stays unset.
    off->gameObject().SetActive(true);
    EXPECT_FALSE(off->GetBool("Open"));
}

// ---- Camera shake ---------------------------------------------------------------------------

class ShakeFixture : public ::testing::Test {
protected:
    engine::Scene scene;

    // The camera is added before the shaker because the shaker looks for it as soon as it is added
    // and warns if there is none.
    FXCamShake* MakeCamera(const char* name, const char* id, glm::vec3 pos) {
        GameObject* go = scene.CreateObject(name);
        go->transform().SetPosition(pos);
        go->AddComponent<engine::render::Camera>();
        auto* s = go->AddComponent<FXCamShake>();
        s->id = id;
        return s;
    }
    static engine::render::Camera& Cam(FXCamShake* s) { return *s->GetComponent<engine::render::Camera>(); }

    // A fixed offset of `delta` in camera axes, full strength over the whole duration.
    static FXCamShakeDef Fixed(glm::vec3 delta, float duration) {
        // With both limits equal to delta, the random draw has a single outcome, and the tests can
        // state exact positions.
        FXCamShakeDef d;
        d.shakeDuration = duration;
        d.globalShakeCurve = engine::anim::Curve::Constant(0, 1, 1);
        d.shakeDeltaMin = d.shakeDeltaMax = delta;
        return d;
    }
};

// Game code that reads the camera's transform between frames must not see the shake. The offset is
// therefore added just before rendering and taken off right after, and the end of the shake leaves
// the position as it was.
TEST_F(ShakeFixture, OffsetIsPresentOnlyWhileTheCameraRenders) {
    FXCamShake* s = MakeCamera("Main", "Main", {0, 1.6f, 0});
    s->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))); // right = -Z
    const FXCamShakeDef def = Fixed({0.2f, 0.1f, 0.0f}, 0.5f);
    // Starting a shake only marks it as running; the camera does not move until its pre-render
    // event.
    FXCamShake::Shake(scene, "Main", &def);
    EXPECT_TRUE(s->shaking);
    ExpectNear(s->transform().position(), {0, 1.6f, 0}); // logical position untouched

    scene.Frame(0.1);
    Cam(s).onPreRender.Invoke();
    // Camera x axis is world -Z after the quarter turn.
    ExpectNear(s->transform().position(), {0, 1.7f, -0.2f});
    Cam(s).onPostRender.Invoke();
    ExpectNear(s->transform().position(), {0, 1.6f, 0});

    // Five more frames make 0.6 s, past the 0.5 s duration. Each event pair mimics a rendered
    // frame.
    for (int i = 0; i < 5; ++i) {
        scene.Frame(0.1);
        Cam(s).onPreRender.Invoke();
        Cam(s).onPostRender.Invoke();
    }
    EXPECT_FALSE(s->shaking);
    // With the shake over, the pre-render event must add nothing.
    Cam(s).onPreRender.Invoke();
    ExpectNear(s->transform().position(), {0, 1.6f, 0});
    Cam(s).onPostRender.Invoke();
}

// Each shaker adds its own offset in the same event: 0.1 on x from one, 0.3 on y and 0.05 on z
// from the other. Afterwards each must take off just its own share, or the camera would drift or
// jump.
TEST_F(ShakeFixture, TwoShakersOnOneCameraAddUpAndBothComeOut) {
    FXCamShake* hit = MakeCamera("Main", "PlayerHit", {1, 2, 3});
    auto* boom = hit->gameObject().AddComponent<FXCamShake>();
    boom->id = "Explosion";
    const FXCamShakeDef small = Fixed({0.1f, 0, 0}, 1.0f);
    const FXCamShakeDef big = Fixed({0, 0.3f, 0.05f}, 1.0f);
    FXCamShake::Shake(scene, "PlayerHit", &small);
    FXCamShake::Shake(scene, "Explosion", &big);
    scene.Frame(0.1);
    Cam(hit).onPreRender.Invoke();
    ExpectNear(hit->transform().position(), {1.1f, 2.3f, 3.05f});
    Cam(hit).onPostRender.Invoke();
    ExpectNear(hit->transform().position(), {1, 2, 3});
}

TEST_F(ShakeFixture, ShakeFollowsItsCurvesOnUnscaledTimeAndANewOneReplacesIt) {
    FXCamShake* s = MakeCamera("Main", "Main", {0, 0, 0});
    FXCamShakeDef fade = Fixed({1, 0, 0}, 1.0f);
    // Fades from 1 to 0 over the shake and multiplies with the x curve's constant 0.5.
    fade.globalShakeCurve = engine::anim::Curve::Linear(0, 1, 1, 0);
    fade.xShakeCurve = engine::anim::Curve::Constant(0, 1, 0.5f);
    FXCamShake::Shake(scene, "Main", &fade);
    scene.clock().SetTimeScale(0.05f); // slow motion does not stretch the shake
    // After 0.25 s of real time the fade is at 0.75, so x is 1 × 0.5 × 0.75 = 0.375. On scaled
    // time only 0.0125 s would have passed and x would be about 0.49.
    scene.Frame(0.25);
    Cam(s).onPreRender.Invoke();
    EXPECT_NEAR(s->transform().position().x, 0.5f * 0.75f, kEps);
    Cam(s).onPostRender.Invoke();

    const FXCamShakeDef other = Fixed({0, 2, 0}, 2.0f);
    FXCamShake::Shake(scene, "Main", &other);
    EXPECT_FLOAT_EQ(s->currentDef->shakeDuration, 2.0f);
    // The end is counted from the moment of the new call on the unscaled clock; nothing of the old
    // shake's remaining time is kept.
    EXPECT_NEAR(s->shakeEndTime, scene.clock().unscaledTime() + 2.0, 1e-9);
    Cam(s).onPreRender.Invoke();
    // x is back at 0, so the new shake replaced the old one and was not added to it.
    ExpectNear(s->transform().position(), {0, 2, 0});
    Cam(s).onPostRender.Invoke();
    // 2.5 s of real time, past the 2 s end, though the slowed clock moves by only 0.125 s.
    for (int i = 0; i < 25; ++i) {
        scene.Frame(0.1);
    }
    Cam(s).onPostRender.Invoke();
    EXPECT_FALSE(s->shaking);
}

TEST_F(ShakeFixture, SameIdShakesEveryCameraAndOthersStayStill) {
    FXCamShake* a = MakeCamera("A", "Main", {0, 0, 0});
    FXCamShake* b = MakeCamera("B", "Main", {5, 0, 0});
    FXCamShake* c = MakeCamera("C", "Ui", {9, 0, 0});
    const FXCamShakeDef def = Fixed({0, 1, 0}, 1.0f);
    FXCamShake::Shake(scene, "Main", &def);
    // A null def is ignored; it neither starts a shake nor ends the one already running.
    FXCamShake::Shake(scene, "Main", nullptr);
    EXPECT_TRUE(a->shaking);
    EXPECT_TRUE(b->shaking);
    EXPECT_FALSE(c->shaking);
    // The authoring preview shakes the def's test target.
    FXCamShakeDef preview = Fixed({0, 1, 0}, 1.0f);
    // The preview takes its target from the def itself and not from an argument.
    preview.targetTestId = "Ui";
    FXCamShake::TestShake(scene, preview);
    EXPECT_TRUE(c->shaking);
}

// Each start draws a size between the limits for each axis, and the mirror flag may then flip the
// sign. Only x has the flag here, so y has to stay positive.
TEST_F(ShakeFixture, MirroredDeltasStayInTheirRangeAndFlipSometimes) {
    FXCamShake* s = MakeCamera("Main", "Main", {0, 0, 0});
    FXCamShakeDef def = Fixed({0, 0, 0}, 1.0f);
    def.shakeDeltaMin = {0.1f, 0.2f, 0.0f};
    def.shakeDeltaMax = {0.3f, 0.4f, 0.0f};
    def.randomMirrorX = true;
    // The generator lives in the scene's registry, shared by the shakers there. The fixed seed
    // makes the flip count the same on each run.
    FXRegistry::Of(scene).SetSeed(7);
    int flipped = 0;
    for (int i = 0; i < 200; ++i) {
        s->StartShake(def);
        // The range holds for the size of the offset, as a mirrored x runs from -0.3 to -0.1.
        const float ax = std::abs(s->shakeDelta.x);
        EXPECT_GE(ax, 0.1f);
        EXPECT_LE(ax, 0.3f);
        EXPECT_GE(s->shakeDelta.y, 0.2f); // never mirrored
        flipped += s->shakeDelta.x < 0 ? 1 : 0;
    }
    // Around 100 flips in 200 are expected. The wide limits only rule out a mirror that hardly
    // ever or nearly always happens.
    EXPECT_GT(flipped, 50);
    EXPECT_LT(flipped, 150);

    // The same seed replays the same deltas.
    FXRegistry::Of(scene).SetSeed(7);
    s->StartShake(def);
    const glm::vec3 first = s->shakeDelta;
    FXRegistry::Of(scene).SetSeed(7);
    s->StartShake(def);
    // Zero tolerance: the replay must match exactly, not just closely.
    ExpectNear(s->shakeDelta, first, 0.0f);
}

TEST_F(ShakeFixture, ShakerWithoutCameraWarnsAndMovesNothing) {
    // In place before the component is added, because the warning comes at that moment and not
    // when a shake starts.
    engine::LogCapture log;
    GameObject* go = scene.CreateObject("NoCam");
    auto* s = go->AddComponent<FXCamShake>();
    s->id = "Main";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "NoCam has no camera"), 1);
    const FXCamShakeDef def = Fixed({1, 1, 1}, 1.0f);
    // The id matches, so the shake does reach this shaker; without a camera there is no render
    // event to apply it.
    FXCamShake::Shake(scene, "Main", &def);
    scene.Frame(0.1);
    ExpectNear(go->transform().position(), {0, 0, 0});
}

// Disabling between the two render events means the post-render step will not come. The shaker has
// to take its offset off itself at that point, or the camera would stay one unit to the side.
TEST_F(ShakeFixture, DisablingMidRenderPutsTheCameraBack) {
    FXCamShake* s = MakeCamera("Main", "Main", {0, 0, 0});
    const FXCamShakeDef def = Fixed({1, 0, 0}, 1.0f);
    s->StartShake(def);
    Cam(s).onPreRender.Invoke();
    s->SetEnabled(false);
    ExpectNear(s->transform().position(), {0, 0, 0});
    Cam(s).onPreRender.Invoke(); // unsubscribed
    ExpectNear(s->transform().position(), {0, 0, 0});
}

// The sign copies the camera's orientation and does not turn towards the camera's position. It
// stands off to the side, where the two would give different directions.
TEST(FacingCameraTest, BillboardTurnsParallelToTheCameraPlane) {
    engine::Scene scene;
    GameObject* cam = scene.CreateObject("Cam");
    cam->AddComponent<engine::render::Camera>();
    // Pitch and yaw together tilt the up vector too, so matching forward alone would not be
    // enough.
    cam->transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                                 glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    GameObject* sign = scene.CreateObject("Sign");
    sign->transform().SetPosition({3, 0, 8});
    sign->AddComponent<FacingCamera>();
    scene.Frame(0.1);
    ExpectNear(sign->transform().forward(), cam->transform().forward());
    ExpectNear(sign->transform().up(), cam->transform().up());
    // Back to no rotation, looking along +z. The sign has to follow in the next frame, so it is
    // updated continually and not just once at the start.
    cam->transform().SetRotation(glm::quat(1, 0, 0, 0));
    scene.Frame(0.1);
    ExpectNear(sign->transform().forward(), {0, 0, 1});

    engine::Scene empty;
    auto* lone = empty.CreateObject("Lone")->AddComponent<FacingCamera>();
    // Without a camera in the scene there is nothing to face, and Face reports this by returning
    // false.
    EXPECT_FALSE(lone->Face());
}

} // namespace
