// Stars display, section strip and target arrows.
#include "engine/data/Template.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/ui/GameUI.h"
#include "game/ui/widgets/UILevelSectionsProgression.h"
#include "game/ui/widgets/UIStarsScores.h"
#include "game/ui/widgets/UITargetArrows.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

using engine::data::Json;

// Exercises the star gauge, the section strip and the target arrows without running the game.
// Tests add small JSON templates to a library, instantiate them in a scene and drive the component
// they find there, stepping frames where a widget works over time. Component types must be
// registered before a template is instantiated, which the constructor takes care of. Widgets that
// spawn copies of another template also need the library handed to them before they are filled.
class Widgets : public ::testing::Test {
protected:
    Widgets() : library(registry) { RegisterGameUiComponents(registry); }
    // An assertion in a helper returns from the helper only, so a template that fails to load
    // marks the test as failed but does not stop it.
    void Add(const char* json) {
        engine::data::LoadErrors errors;
        library.AddJson(Json::parse(json), "test.json", errors);
        ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Frame(1.0 / 60.0);
        }
    }
    // The registry stands before the library because members are constructed in declaration order
    // and the library takes the registry in its constructor.
    engine::data::ComponentRegistry registry;
    engine::data::TemplateLibrary library;
    engine::Scene scene;
};

// Three stars along a gauge, each with its animator.
constexpr const char* kStars = R"({"id": "stars", "root": {"name": "Stars", "components": [
  {"type": "RectTransform", "fields": {"sizeDelta": [400, 40]}},
  {"type": "UIStarsScores", "fields": {"handlePositions": true, "stars": ["S0", "S1", "S2"]}}],
  "children": [
    {"name": "S0", "components": [{"type": "RectTransform"}, {"type": "UITweenAnimator", "fields": {"states": [{"name": "ShowChange"}]}},
      {"type": "UIStar", "fields": {"anim": "S0", "delayChange": 0.5, "delayStopAnim": 0.21}}]},
    {"name": "S1", "components": [{"type": "RectTransform"}, {"type": "UITweenAnimator"},
      {"type": "UIStar", "fields": {"anim": "S1", "delayChange": 0.5}}]},
    {"name": "S2", "components": [{"type": "RectTransform"}, {"type": "UITweenAnimator"},
      {"type": "UIStar", "fields": {"anim": "S2", "delayChange": 0.5}}]}]}})";

TEST_F(Widgets, StarsStandForTheirThresholdsAlongTheGauge) {
    Add(kStars);
    auto* stars = library.Instantiate("stars", scene)->GetComponent<UIStarsScores>();
    // Thresholds are fractions of the maximum score: 0.3, 0.6 and 0.9 of 200 give 60, 120 and 180.
    stars->ShowFor({0.3f, 0.6f, 0.9f}, 200);
    const int scores[] = {60, 120, 180};
    const float places[] = {0.3f, 0.6f, 0.9f};
    for (int i = 0; i < 3; ++i) {
        UIStar* s = stars->stars[static_cast<size_t>(i)].get();
        EXPECT_EQ(s->Score, scores[i]);
        // Both anchors sit at the same fraction, so the star stays at its place on the gauge
        // whatever the gauge's width.
        EXPECT_FLOAT_EQ(s->rect()->anchorMin.x, places[i]);
        EXPECT_FLOAT_EQ(s->rect()->anchorMax.x, places[i]);
        EXPECT_FALSE(s->On);
    }
    // Scores at the thresholds light them; a maximum of 0 counts as 1.
    struct Case {
        int64_t score;
        int lit;
    } cases[] = {{0, 0}, {59, 0}, {60, 1}, {119, 1}, {120, 2}, {180, 3}, {500, 3}};
    // A threshold is reached at its exact score: 59 lights nothing, 60 lights the first star.
    // Scores beyond the maximum, such as 500, still count three.
    for (const Case& c : cases) {
        EXPECT_EQ(stars->GetStarsCount(c.score), c.lit) << c.score;
    }
    // A maximum of 0 would put the threshold at zero, where an empty score already reaches it.
    // Against the substitute of 1, a score of 0 must still earn nothing.
    stars->ShowFor({0.5f}, 0);
    EXPECT_EQ(stars->currentMaxScore(), 1);
    EXPECT_EQ(stars->GetStarsCount(0), 0) << "no score, no star, even against a maximum of 1";
}

TEST_F(Widgets, ANewStarLightsLaterInRealTimeEvenWithTheGameFrozen) {
    Add(kStars);
    auto* stars = library.Instantiate("stars", scene)->GetComponent<UIStarsScores>();
    stars->ShowFor({0.3f, 0.6f, 0.9f}, 200);
    UIStar& first = *stars->stars[0].get();
    int vibrations = 0;
    first.vibrateSmall = [&] { ++vibrations; };
    // With the scale at 0, scaled time stands still, so any progress below can come only from real
    // time.
    scene.clock().SetTimeScale(0.0f);

    // 70 passes the first threshold of 60 but not the second of 120. The On field changes at once,
    // while the animator and the vibration wait for delayChange.
    stars->UpdateScore(true, 70);
    EXPECT_TRUE(first.On);
    EXPECT_TRUE(first.changeRunning());
    first.SetOn(true, true); // unchanged while the change runs: nothing
    Frames(25);              // 0.42 s < delayChange
    EXPECT_EQ(vibrations, 0);
    EXPECT_FALSE(first.anim.get()->GetBool("On"));
    // 31 frames in total make 0.517 s, just past the 0.5 s delay. A single vibration also shows
    // that the repeated SetOn did not queue a second change.
    Frames(6);
    EXPECT_EQ(vibrations, 1);
    EXPECT_TRUE(first.anim.get()->GetBool("On"));
    EXPECT_TRUE(first.anim.get()->enabled());
    EXPECT_FALSE(first.changeRunning());
    Frames(14); // 0.23 s: past delayStopAnim, then one more frame
    EXPECT_FALSE(first.anim.get()->enabled());
    EXPECT_FALSE(stars->stars[1].get()->On);
}

TEST_F(Widgets, SectionStripMarksCompleteAndCurrentSections) {
    Add(R"({"id": "mark", "root": {"name": "Mark", "components": [{"type": "RectTransform"}, {"type": "UITweenAnimator"},
      {"type": "UISection", "fields": {"anim": ".", "levelCont": "Level", "levelTxt": "Level"}}],
      "children": [{"name": "Level", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}})");
    Add(R"({"id": "strip", "root": {"name": "Strip", "components": [{"type": "RectTransform"},
      {"type": "UILevelSectionsProgression", "fields": {"startSection": "Start", "sectionsCont": "Marks", "sectionTemplate": "mark"}}],
      "children": [{"template": "mark", "name": "Start"}, {"name": "Marks", "components": [{"type": "RectTransform"}]}]}})");
    engine::data::LoadErrors errors;
    // Validated after both templates are in, since the strip uses the mark twice: as its Start
    // child and as the template for the marks it spawns.
    ASSERT_TRUE(library.Validate(errors));
    auto* strip = library.Instantiate("strip", scene)->GetComponent<UILevelSectionsProgression>();
    strip->library = &library;
    int current = 2;
    // Captures the local by reference, so the strip asks for the index when it needs it. The index
    // counts from 0: with 2, sections 0 and 1 are complete, 2 is current and 3 is still ahead.
    strip->currentSectionIndex = [&] { return current; };
    strip->InitSections(4);
    ASSERT_EQ(strip->sections().size(), 4u);
    struct Expect {
        bool current, complete;
    } before[] = {{false, true}, {false, true}, {true, false}, {false, false}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(strip->sections()[i].Get()->current(), before[i].current) << i;
        EXPECT_EQ(strip->sections()[i].Get()->complete(), before[i].complete) << i;
    }
    EXPECT_EQ(strip->sections()[3].Get()->levelTxt.get()->text, "2") << "the next level (player level 0 + 2)";
    EXPECT_TRUE(strip->sections()[3].Get()->levelCont.get()->activeSelf());
    EXPECT_FALSE(strip->sections()[1].Get()->levelCont.get()->activeSelf());
    EXPECT_TRUE(strip->startSection.get()->complete());

    // The index function still returns 2 here, so the flag alone completes the current section.
    // The one after it must stay open.
    strip->RefreshSections(true); // the section was completed
    EXPECT_TRUE(strip->sections()[2].Get()->complete());
    EXPECT_TRUE(strip->sections()[2].Get()->anim.get()->GetBool("Complete"));
    EXPECT_FALSE(strip->sections()[3].Get()->complete());

    strip->InitSections(2); // shown again for another level: the old marks go
    // The frame lets the destroyed marks leave the container before its children are counted. If
    // the old ones stayed there would be six instead of two.
    Frames(1);
    EXPECT_EQ(strip->sections().size(), 2u);
    EXPECT_EQ(strip->sectionsCont.get()->children().size(), 2u);
}

// Tests the placement as a plain function, with no scene. The point holds screen fractions in x
// and y, with 0.5 at the centre, and depth in z, negative when the target is behind. The settings
// object is shared, so switches turned on for one case stay on for the next.
TEST(TargetArrowPlacement, ClampsToTheMarginsMirrorsBehindAndHidesOnScreen) {
    TargetArrowSettings s;
    s.sideMargin = s.bottomMargin = s.topMargin = 0.1f;
    // Inside the margins with displayOnscreen off: hidden.
    ArrowPlacement p = PlaceTargetArrow({0.5f, 0.5f, 5.0f}, s);
    EXPECT_TRUE(p.onScreen);
    EXPECT_FALSE(p.visible);
    // Far right in front: clamped to the right margin.
    p = PlaceTargetArrow({1.7f, 0.5f, 5.0f}, s);
    EXPECT_TRUE(p.visible);
    EXPECT_FALSE(p.onScreen);
    // The right margin of 0.1 leaves 0.9 as the furthest x, and 1.7 is pulled back to it.
    EXPECT_FLOAT_EQ(p.point.x, 0.9f);
    // Straight behind, slightly left and low: mirrored, then pushed to the nearest edge.
    s.clampToSidesIfBehind = true;
    s.considerBehindOffscreen = true;
    // Mirroring through the centre turns (0.45, 0.3) into (0.55, 0.7). The top limit of 0.9 is 0.2
    // away and the right one 0.35, so y moves to 0.9 and x stays.
    p = PlaceTargetArrow({0.45f, 0.3f, -4.0f}, s);
    ASSERT_TRUE(p.visible);
    EXPECT_FLOAT_EQ(p.point.y, 0.9f) << "mirrored to the upper half, pushed to the top edge";
    EXPECT_FLOAT_EQ(p.point.x, 0.55f);
    // Pulled-in arrows shrink with scaleOnSides.
    s.scaleOnSides = true;
    s.scaleOnSidesmaxDist = 0.5f;
    // The clamp pulls x from 1.15 to 0.9, a distance of 0.25. Against a maximum of 0.5 that takes
    // half of the scale away.
    p = PlaceTargetArrow({1.15f, 0.5f, 5.0f}, s);
    EXPECT_NEAR(p.scale, 1.0f - 0.25f / 0.5f, 1e-5f);
}

TEST_F(Widgets, ArrowPointsOutwardFromTheCentreOffScreen) {
    Add(R"({"id": "arrow", "root": {"name": "Arrow", "components": [{"type": "RectTransform"},
      {"type": "UITargetArrow", "fields": {"visual": "Visual", "sideMargin": 0.1, "topMargin": 0.1, "bottomMargin": 0.1}}],
      "children": [{"name": "Visual", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}})");
    auto* arrow = library.Instantiate("arrow", scene)->GetComponent<UITargetArrow>();
    EXPECT_FALSE(arrow->visual.get()->activeSelf()) << "hidden at creation";
    ASSERT_TRUE(arrow->Orient({2.0f, 0.5f, 3.0f}, {720.0f, 1280.0f}));
    auto* rt = arrow->GetComponent<engine::ui::RectTransform>();
    // Positions are measured from the screen's centre: x is clamped from 2.0 to 0.9, which is 648
    // of 720 pixels, less 360 gives 288. A y of 0.5 is the centre itself and gives 0.
    EXPECT_NEAR(rt->anchoredPosition.x, 0.9f * 720.0f - 360.0f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, 0.0f, 1e-3f);
    EXPECT_NEAR(rt->rotation, -90.0f, 1e-3f) << "up turned to the right";
    EXPECT_TRUE(arrow->visual.get()->activeSelf());
}

TEST_F(Widgets, ArrowsShowOnePerTargetUpToTheirNumber) {
    Add(R"({"id": "arrow", "root": {"name": "Arrow", "components": [{"type": "RectTransform"}, {"type": "UITargetArrow"}]}})");
    Add(R"({"id": "arrows", "root": {"name": "Arrows", "components": [{"type": "RectTransform"},
      {"type": "UITargetArrows", "fields": {"maxArrows": 5, "arrowTemplate": "arrow"}}]}})");
    auto* arrows = library.Instantiate("arrows", scene)->GetComponent<UITargetArrows>();
    arrows->library = &library;
    Frames(1);
    EXPECT_TRUE(arrows->arrows().empty()) << "nothing before the first reset";
    std::vector<engine::GameObject*> targets;
    for (int i = 0; i < 7; ++i) {
        targets.push_back(scene.CreateObject("Target"));
    }
    struct Case {
        size_t targets;
        int shown;
    } cases[] = {{3, 3}, {7, 5}, {0, 0}};
    // The cases run on one component in this order, so the second must bring back arrows the first
    // left hidden, and the third must hide them all again.
    for (const Case& c : cases) {
        arrows->SetTargets({targets.begin(), targets.begin() + static_cast<long>(c.targets)}, true);
        Frames(1);
        // The number of arrows stays at maxArrows whatever the number of targets. Spare ones are
        // switched off, not removed.
        ASSERT_EQ(arrows->arrows().size(), 5u);
        int shown = 0;
        for (size_t i = 0; i < 5; ++i) {
            UITargetArrow* a = arrows->arrows()[i].Get();
            const bool on = a->gameObject().activeSelf();
            shown += on ? 1 : 0;
            EXPECT_EQ(on, i < c.targets) << i;
            if (on) {
                // Arrows take targets in list order, so with seven targets the last two get none.
                EXPECT_EQ(a->target.Get(), targets[i]);
            }
        }
        EXPECT_EQ(shown, c.shown);
    }
}

} // namespace
} // namespace horde
