#pragma once
// Looks at a laid-out interface the way a player's eye does and lists what reads as broken:
//
//   - a text that does not fit its rectangle (lines spill out, or are cut off or shortened
//     with "...");
//   - two texts over each other, a text crossing the edge of a picture drawn under it, or a
//     picture drawn over a text;
//   - an element that reaches past the screen's edges, or that a mask cuts in part (a scroll
//     view's content may be cut: it scrolls);
//   - a popup repeating a label of the screen below it that still shows through.
//
//   ui.SetScreenSize({720, 1280});
//   ui.Layout();
//   for (const LayoutProblem& p : AuditLayout(ui)) ADD_FAILURE() << p.ToString();
//
// Only what is drawn counts: active, enabled graphics whose alpha (with the groups above them)
// is visible, texts that show at least one character. Full-screen backdrops (dimming layers,
// screen backgrounds) are not compared with anything: they may bleed past the edges and lie
// under everything; faint tints neither. What a backdrop or a later screen (another child of
// the canvas root: a popup, the tutorial's overlay) draws lies above: its pictures may cover
// what is below, but its labels must not meet what still shows through. Texts are judged by their ink (the
// laid-out glyph boxes), not by their rectangles, so generous label rectangles may overlap as long as their
// words do not.
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace engine::ui {

class UiSystem;

struct LayoutProblem {
    enum class Kind { TextOverflow, Overlap, OffScreen, Cut, Repeated };
    Kind kind = Kind::TextOverflow;
    std::string element; // path from the canvas root, "Interface/WavesLoot/Title"
    std::string text;    // the element's text when it is a label
    std::string other;   // the second element of an overlap
    std::string otherText;
    Rect bounds; // screen pixels of what is at fault
    // One line: kind, element (and text), other element, bounds.
    std::string ToString() const;
};

struct LayoutAuditSettings {
    // Pixels an element may reach past an edge, or two boxes may share, before it counts.
    float tolerance = 2.0f;
    // Alpha below which a graphic counts as not shown.
    float minAlpha = 0.05f;
    // An image covering at least this fraction of the screen is a backdrop.
    float backdropCoverage = 0.9f;
    // A picture fainter than this (an area tint) covers nothing.
    float faintAlpha = 0.3f;
};

// Audits the last layout of `ui` (call ui.Layout() first). Problems come in drawing order.
std::vector<LayoutProblem> AuditLayout(const UiSystem& ui, const LayoutAuditSettings& settings = {});

// "Interface/WavesLoot/Title": the object's name after its ancestors'.
std::string ElementPath(const GameObject& go);

} // namespace engine::ui
