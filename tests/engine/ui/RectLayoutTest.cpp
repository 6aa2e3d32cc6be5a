/*
 * Checks how anchors, pivot, position and size resolve to a rectangle, and how canvas scale,
 * rotation and element scale carry it to the screen. The first test calls Resolve() directly
 * against a fixed parent, without a canvas. The scaler test asks the canvas for its factor, and
 * the remaining ones run a full Layout() and read screen bounds or test points. The origin is at
 * the bottom left, with y upwards.
 */
#include "UiTestScene.h"

#include <gtest/gtest.h>

namespace {

using engine::ui::Canvas;
using engine::ui::CanvasScaleMode;
using engine::ui::Rect;
using engine::ui::RectTransform;
using uitest::Near;

struct RectCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected; // inside a 400 x 200 parent at the origin
};

TEST(RectTransformLayout, AnchorsPivotsAndSizeDeltaGiveTheRectangle) {
    // The size is the anchor span times the parent size plus sizeDelta, not below zero. The pivot
    // point is the anchor position, taken between the two anchors by the pivot, plus the offset.
    // For "offset from centre": 200 + 10 - 50 = 160 and 100 - 5 - 25 = 70. For the stretch with
    // margins: 400 - 20 = 380 wide, starting at 200 - 190 = 10.
    const RectCase cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{150, 75}, {250, 125}}},
        {"offset from centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -5},
         {100, 50},
         {{160, 70}, {260, 120}}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -10},
         {100, 50},
         {{20, 140}, {120, 190}}},
        {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {80, 40}, {{320, 0}, {400, 40}}},
        {"full stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {{10, 20}, {390, 180}}},
        {"stretch width, fixed height at top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 30},
         {{0, 170}, {400, 200}}},
        {"stretch with pivot left shifts by position",
         {0, 0},
         {1, 1},
         {0, 0.5f},
         {15, 0},
         {0, 0},
         {{15, 0}, {415, 200}}},
        {"negative size clamps to zero",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {-10, 20},
         {{200, 90}, {200, 110}}},
    };
    uitest::UiScene s;
    auto* go = s.scene.CreateObject("e");
    auto* rt = go->AddComponent<RectTransform>();
    // One RectTransform serves all cases, so each has to set all five inputs; a field left out
    // would carry over from the case before.
    for (const auto& c : cases) {
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.sizeDelta;
        rt->Resolve(Rect{{0, 0}, {400, 200}}, glm::mat3(1.0f));
        EXPECT_TRUE(Near(rt->rect().min, c.expected.min) && Near(rt->rect().max, c.expected.max))
            << c.name << ": got (" << rt->rect().min.x << "," << rt->rect().min.y << ")-(" << rt->rect().max.x
            << "," << rt->rect().max.y << ")";
    }
}

TEST(RectTransformLayout, CanvasScalerMatchesWidthHeightOrALogBlend) {
    struct ScaleCase {
        glm::vec2 screen;
        float match;
        float expected;
    };
    // The factors are relative to 720 x 1280. For 360 x 1280 the width gives 0.5 and the height 1;
    // at match 0.5 the blend of logarithms gives sqrt(0.5 * 1), about 0.707, where a plain average
    // would give 0.75. Match 2 acts as 1 and takes the height alone. A zero width has no usable
    // logarithm, and the factor is 1.
    const ScaleCase cases[] = {
        {{720, 1280}, 0.0f, 1.0f},
        {{1440, 2560}, 0.5f, 2.0f},
        {{360, 1280}, 0.0f, 0.5f},
        {{360, 1280}, 1.0f, 1.0f},
        {{360, 1280}, 0.5f, std::sqrt(0.5f)},
        {{1080, 1280}, 2.0f, 1.0f}, // match clamps
        {{0, 1280}, 0.5f, 1.0f},    // degenerate screen
    };
    uitest::UiScene s;
    Canvas* canvas = s.MakeCanvas();
    for (const auto& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactorFor(c.screen), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->constantScale = 2.0f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactorFor({100, 100}), 2.0f);
}

TEST(RectTransformLayout, ScaledCanvasMapsUnitsToScreenPixels) {
    uitest::UiScene s({1440, 2560});
    Canvas* canvas = s.MakeCanvas();
    // Follows the height alone: 2560 / 1280 = 2.
    canvas->matchWidthOrHeight = 1.0f;
    // A 100 x 100 box 50 units in from the top-left corner.
    auto* box = s.MakeRect(&canvas->gameObject(), "box", {50, -50}, {100, 100}, {0, 1});
    box->pivot = {0, 1};
    auto* child = s.MakeRect(&box->gameObject(), "child", {0, 0}, {0, 0});
    child->StretchToParent();
    s.ui->Layout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_TRUE(Near(canvas->size(), {720, 1280}));
    const Rect screen = box->ScreenBounds();
    // In canvas units the box spans x 50..150 and lies 50 to 150 below the top. Doubled, that is x
    // 100..300 and y 2260..2460.
    EXPECT_TRUE(Near(screen.min, {100, 2560 - 300})) << screen.min.x << "," << screen.min.y;
    EXPECT_TRUE(Near(screen.max, {300, 2560 - 100}));
    EXPECT_TRUE(Near(child->ScreenBounds().min, screen.min));
    EXPECT_TRUE(Near(child->ScreenBounds().max, screen.max));
}

TEST(RectTransformLayout, RotationAndScaleTurnChildrenAroundThePivot) {
    uitest::UiScene s({720, 1280});
    Canvas* canvas = s.MakeCanvas();
    canvas->matchWidthOrHeight = 0.0f;
    auto* box = s.MakeRect(&canvas->gameObject(), "box", {0, 0}, {200, 100});
    box->rotation = 90.0f;
    box->scale = {2.0f, 2.0f};
    s.ui->Layout();
    const Rect b = box->ScreenBounds(); // 200x100 turned upright and doubled: 200 wide, 400 tall
    EXPECT_TRUE(Near(b.size(), {200, 400}, 1e-2f)) << b.size().x << "x" << b.size().y;
    EXPECT_TRUE(Near(b.center(), {360, 640}, 1e-2f));
    // Together these two points prove the turn. Upright, the box reaches 200 up and 100 sideways,
    // so 190 up is inside and 150 sideways is outside; unturned but doubled, it would be the other
    // way round.
    EXPECT_TRUE(box->ContainsScreenPoint({360, 640 + 190}));
    EXPECT_FALSE(box->ContainsScreenPoint({360 + 150, 640}));
    // A zero scale cannot be inverted to bring a screen point back into the element, so the test
    // has to answer false even at its centre.
    box->scale = {0.0f, 0.0f};
    s.ui->Layout();
    EXPECT_FALSE(box->ContainsScreenPoint({360, 640})) << "a collapsed element holds no point";
}

} // namespace
