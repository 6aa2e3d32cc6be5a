/*
 * Checks how layout groups place and size the children of one container and how a
 * ContentSizeFitter sizes that container from its content. Each test adds components to the shared
 * box, creates children, runs Layout() and compares the resulting screen rectangles. Y grows
 * upwards, so the first row or list entry has the highest y.
 */
#include "engine/ui/LayoutGroup.h"

#include "UiTestScene.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::ui;
using uitest::Near;

// A 300 x 200 container at the centre of a 720 x 1280 canvas (canvas units = pixels), so its
// rectangle spans x 210..510 and y 540..740.
struct LayoutFixture : ::testing::Test {
    uitest::UiScene s;
    Canvas* canvas = s.MakeCanvas();
    RectTransform* box = s.MakeRect(&canvas->gameObject(), "box", {0, 0}, {300, 200});
    // Starts children at (999, 999), far outside the box, so one that the group failed to place
    // would be noticed at once.
    RectTransform* Child(const std::string& name, glm::vec2 size) {
        return s.MakeRect(&box->gameObject(), name, {999, 999}, size);
    }
    Rect Bounds(RectTransform* r) { return r->ScreenBounds(); }
};

TEST_F(LayoutFixture, HorizontalGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
    auto* h = box->gameObject().AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 10, 20, 20};
    h->spacing = 5;
    h->childAlignment = TextAnchor::MiddleCenter;
    auto* a = Child("a", {50, 40});
    auto* b = Child("b", {70, 60});
    auto* hidden = Child("hidden", {500, 500});
    hidden->gameObject().SetActive(false);
    auto* ignored = Child("ignored", {30, 30});
    ignored->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    s.ui->Layout();
    // Content 50 + 5 + 70 = 125 wide, centred in the padded area 280 wide starting at x 220.
    EXPECT_TRUE(Near(Bounds(a).min, {220 + 77.5f, 640 - 20}));
    // b starts after a's width 50 plus the spacing 5. Vertically each child is centred by its own
    // height on y 640: a is 40 high and starts at 620, b is 60 high and starts at 610. The hidden
    // child takes no space, or the row would be far wider.
    EXPECT_TRUE(Near(Bounds(b).min, {220 + 77.5f + 55, 640 - 30}));
    EXPECT_TRUE(Near(Bounds(b).size(), {70, 60}));
    EXPECT_TRUE(Near(Bounds(ignored).center(), {360 + 999, 640 + 999})) << "ignored child keeps its place";
}

TEST_F(LayoutFixture, VerticalGroupControlsAndExpandsChildSizes) {
    auto* v = box->gameObject().AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->childControlWidth = v->childControlHeight = true;
    v->childForceExpandWidth = true;
    v->childForceExpandHeight = true;
    auto* a = Child("a", {50, 40});
    auto* b = Child("b", {70, 60});
    // The preferred height 90 overrides the 60 from the rectangle, while a, without a
    // LayoutElement, counts with its own 40.
    b->gameObject().AddComponent<LayoutElement>()->preferredHeight = 90;
    s.ui->Layout();
    // 40 + 90 + 10 = 140 used of 200: 30 spare each; widths fill the 300.
    EXPECT_TRUE(Near(Bounds(a).min, {210, 740 - 70}));
    EXPECT_TRUE(Near(Bounds(a).size(), {300, 70}));
    // From the top at 740, a takes 40 + 30 = 70 down to 670, the spacing takes 10, and b takes 90
    // + 30 = 120 down to 540, the bottom of the box.
    EXPECT_TRUE(Near(Bounds(b).min, {210, 540}));
    EXPECT_TRUE(Near(Bounds(b).size(), {300, 120}));
}

TEST_F(LayoutFixture, GridFillsRowsFromTheTopLeftAndFitterSizesTheContainer) {
    auto* g = box->gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(Child("c" + std::to_string(i), {1, 1}));
    }
    auto* fit = box->gameObject().AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = FitMode::PreferredSize;
    // With the pivot at the top left, the container grows right and down from (360, 640), so the
    // first cell's corner stays put when the size changes.
    box->pivot = {0, 1};
    s.ui->Layout();
    // 2 columns, 3 rows: 210 x 160; pivot top-left at the canvas centre.
    EXPECT_TRUE(Near(Bounds(box).size(), {210, 160}));
    EXPECT_TRUE(Near(Bounds(cells[0]).min, {360, 640 - 50}));
    EXPECT_TRUE(Near(Bounds(cells[1]).min, {470, 640 - 50}));
    // Cell 4 is in the third row, first column: its top is 640 - 2 * (50 + 5) = 530 and its bottom
    // 480.
    EXPECT_TRUE(Near(Bounds(cells[4]).min, {360, 640 - 160}));
    EXPECT_TRUE(Near(Bounds(cells[4]).size(), {100, 50}));

    g->constraint = GridConstraint::Flexible; // as many columns as fit the width
    // The fitter now leaves the width alone, so the 330 set on the next line stands.
    fit->horizontalFit = FitMode::Unconstrained;
    box->sizeDelta.x = 330;
    s.ui->Layout();
    // Three columns need 3 * 100 + 2 * 10 = 320, which fits in 330; a fourth would need 430. Cell
    // 3 therefore opens the second row, with its bottom at 640 - 55 - 50.
    EXPECT_EQ(g->Columns(5, 330), 3);
    EXPECT_TRUE(Near(Bounds(cells[3]).min, {360, 640 - 105}));
}

TEST_F(LayoutFixture, FitterWrapsALabelInAVerticalList) {
    auto* v = box->gameObject().AddComponent<VerticalLayoutGroup>();
    // Lets the group replace the label's height of 10 by its text's preferred height, three lines,
    // which the fitter then passes on to the box.
    v->childControlHeight = true;
    auto* fit = box->gameObject().AddComponent<ContentSizeFitter>();
    fit->verticalFit = FitMode::PreferredSize;
    auto* label = Child("label", {300, 10})->gameObject().AddComponent<Text>();
    label->text = "one\ntwo\nthree";
    label->fontSize = 20;
    s.ui->Layout();
    const float line = DefaultFontMetrics().LineHeight(20);
    EXPECT_NEAR(Bounds(box).size().y, 3 * line, 1e-3f);
    EXPECT_NEAR(Bounds(label->rectTransform()).size().y, 3 * line, 1e-3f);
}

} // namespace
