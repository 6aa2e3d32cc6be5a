#include "engine/ui/UiComponents.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

constexpr auto EnumEntries(TextAnchor) {
    return std::array{std::pair{TextAnchor::UpperLeft, "UpperLeft"},
                      std::pair{TextAnchor::UpperCenter, "UpperCenter"},
                      std::pair{TextAnchor::UpperRight, "UpperRight"},
                      std::pair{TextAnchor::MiddleLeft, "MiddleLeft"},
                      std::pair{TextAnchor::MiddleCenter, "MiddleCenter"},
                      std::pair{TextAnchor::MiddleRight, "MiddleRight"},
                      std::pair{TextAnchor::LowerLeft, "LowerLeft"},
                      std::pair{TextAnchor::LowerCenter, "LowerCenter"},
                      std::pair{TextAnchor::LowerRight, "LowerRight"}};
}
constexpr auto EnumEntries(FillMethod) {
    return std::array{std::pair{FillMethod::None, "None"}, std::pair{FillMethod::Horizontal, "Horizontal"},
                      std::pair{FillMethod::Vertical, "Vertical"},
                      std::pair{FillMethod::Radial360, "Radial360"}};
}
constexpr auto EnumEntries(TextOverflow) {
    return std::array{std::pair{TextOverflow::Wrap, "Wrap"}, std::pair{TextOverflow::Overflow, "Overflow"},
                      std::pair{TextOverflow::Truncate, "Truncate"},
                      std::pair{TextOverflow::Ellipsis, "Ellipsis"}};
}
constexpr auto EnumEntries(CanvasScaleMode) {
    return std::array{std::pair{CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                      std::pair{CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
                      std::pair{CanvasScaleMode::Expand, "Expand"}};
}
constexpr auto EnumEntries(GridConstraint) {
    return std::array{std::pair{GridConstraint::Flexible, "Flexible"},
                      std::pair{GridConstraint::FixedColumnCount, "FixedColumnCount"},
                      std::pair{GridConstraint::FixedRowCount, "FixedRowCount"}};
}
constexpr auto EnumEntries(FitMode) {
    return std::array{std::pair{FitMode::Unconstrained, "Unconstrained"},
                      std::pair{FitMode::PreferredSize, "PreferredSize"}};
}

namespace {

// Takes the base type, so Image and Text can both pass themselves and share these two keys. The
// visitor gets a reference to the member, not a copy, so it can fill the field in place.
template <class V> void VisitGraphic(Graphic& g, V& v) {
    v("color", g.color);
    v("raycastTarget", g.raycastTarget);
}

// Button and Toggle register no keys beyond these. The colours are flat keys although they live in
// the nested colors member: pressedColor lands in colors.pressed.
template <class V> void VisitSelectable(Selectable& s, V& v) {
    v("interactable", s.interactable);
    v("normalColor", s.colors.normal);
    v("highlightedColor", s.colors.highlighted);
    v("pressedColor", s.colors.pressed);
    v("disabledColor", s.colors.disabled);
}

// Used by the linear groups and the grid. Padding is flattened too, so paddingLeft lands in
// padding.left.
template <class V> void VisitPadding(LayoutGroup& g, V& v) {
    v("paddingLeft", g.padding.left);
    v("paddingRight", g.padding.right);
    v("paddingTop", g.padding.top);
    v("paddingBottom", g.padding.bottom);
    v("childAlignment", g.childAlignment);
}

// The horizontal and vertical groups have the same fields, so one template serves both. T must
// convert to LayoutGroup& for VisitPadding and have the spacing and child sizing members named
// below.
template <class T> void RegisterLinear(data::ComponentRegistry& r, const char* name) {
    r.Register<T>(name, [](T& g, data::Reader& v) {
        VisitPadding(g, v);
        v("spacing", g.spacing);
        v("childControlWidth", g.childControlWidth);
        v("childControlHeight", g.childControlHeight);
        v("childForceExpandWidth", g.childForceExpandWidth);
        v("childForceExpandHeight", g.childForceExpandHeight);
    });
}

} // namespace

// The strings are the template format: changing a type name or key stops templates written with
// the old one from matching, while renaming a C++ member only touches the right-hand side.
void RegisterUiComponents(data::ComponentRegistry& r) {
    r.Register<Canvas>("Canvas", [](Canvas& c, data::Reader& v) {
        v("scaleMode", c.scaleMode);
        v("referenceResolution", c.referenceResolution);
        v("matchWidthOrHeight", c.matchWidthOrHeight);
        v("constantScale", c.constantScale);
        v("sortingOrder", c.sortingOrder);
    });
    r.Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, data::Reader& v) {
        v("alpha", g.alpha);
        v("interactable", g.interactable);
        v("blocksRaycasts", g.blocksRaycasts);
        v("ignoreParentGroups", g.ignoreParentGroups);
    });
    r.Register<RectTransform>("RectTransform", [](RectTransform& t, data::Reader& v) {
        v("anchorMin", t.anchorMin);
        v("anchorMax", t.anchorMax);
        v("pivot", t.pivot);
        v("anchoredPosition", t.anchoredPosition);
        v("sizeDelta", t.sizeDelta);
        v("rotation", t.rotation);
        v("scale", t.scale);
    });
    r.Register<Image>("Image", [](Image& i, data::Reader& v) {
        VisitGraphic(i, v);
        v("sprite", i.sprite);
        v("fillMethod", i.fillMethod);
        v("fillAmount", i.fillAmount);
    });
    r.Register<Text>("Text", [](Text& t, data::Reader& v) {
        VisitGraphic(t, v);
        v("text", t.text);
        v("fontSize", t.fontSize);
        v("alignment", t.alignment);
        v("overflow", t.overflow);
        v("bestFit", t.bestFit);
        v("minFontSize", t.minFontSize);
        v("maxFontSize", t.maxFontSize);
        v("richText", t.richText);
        v("bold", t.bold);
    });
    r.Register<Button>("Button", [](Button& b, data::Reader& v) { VisitSelectable(b, v); });
    r.Register<Toggle>("Toggle", [](Toggle& t, data::Reader& v) { VisitSelectable(t, v); });
    r.Register<Mask>("Mask", [](Mask& m, data::Reader& v) { v("showMaskGraphic", m.showMaskGraphic); });
    RegisterLinear<HorizontalLayoutGroup>(r, "HorizontalLayoutGroup");
    RegisterLinear<VerticalLayoutGroup>(r, "VerticalLayoutGroup");
    // The grid takes only the padding keys from the shared helper. It has a cell size and a
    // constraint where the linear groups have child sizing flags, so RegisterLinear does not fit
    // it.
    r.Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, data::Reader& v) {
        VisitPadding(g, v);
        v("cellSize", g.cellSize);
        v("spacing", g.spacing);
        v("constraint", g.constraint);
        v("constraintCount", g.constraintCount);
    });
    r.Register<LayoutElement>("LayoutElement", [](LayoutElement& e, data::Reader& v) {
        v("ignoreLayout", e.ignoreLayout);
        v("preferredWidth", e.preferredWidth);
        v("preferredHeight", e.preferredHeight);
    });
    r.Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& f, data::Reader& v) {
        v("horizontalFit", f.horizontalFit);
        v("verticalFit", f.verticalFit);
    });
}

} // namespace engine::ui
