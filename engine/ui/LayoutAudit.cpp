#include "engine/ui/LayoutAudit.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace engine::ui {

namespace {

// Glyph boxes around a baseline, as fractions of the font size: capitals and ascenders reach
// about three quarters of the size above it, descenders a fifth below.
constexpr float kInkAbove = 0.75f;
constexpr float kInkBelow = 0.2f;

struct Shown {
    Graphic* graphic = nullptr;
    Text* text = nullptr;               // when it is a label
    Rect bounds;                        // screen pixels, clipped by its masks
    std::array<glm::vec2, 4> corners{}; // a picture's own corners: it may be turned
    std::vector<Rect> ink;              // a label's glyph boxes, one per run, screen pixels
    bool backdrop = false;
    bool opaque = false; // a picture nothing shows through
    bool faint = false;  // a tint that words read through
    // What it is drawn with: the backdrops drawn before it and the screen (the canvas root's
    // child) it belongs to. A popup, an overlay or another screen drawn later lies above.
    int layer = 0;
    const GameObject* screen = nullptr;
};

bool SameLayer(const Shown& a, const Shown& b) {
    return a.layer == b.layer && a.screen == b.screen;
}

// The canvas root's child that holds `go`.
const GameObject* ScreenOf(const GameObject& go) {
    const GameObject* g = &go;
    while (g->parent() != nullptr && g->parent()->parent() != nullptr) {
        g = g->parent();
    }
    return g;
}

bool Empty(const Rect& r) {
    return r.max.x <= r.min.x || r.max.y <= r.min.y;
}

// True when a and b share more than `tol` pixels on both axes.
bool Overlaps(const Rect& a, const Rect& b, float tol) {
    const Rect i = Intersection(a, b);
    return i.size().x > tol && i.size().y > tol;
}

// True when `inner` lies within `outer`, give or take `tol` pixels.
bool Inside(const Rect& inner, const Rect& outer, float tol) {
    return inner.min.x >= outer.min.x - tol && inner.min.y >= outer.min.y - tol &&
           inner.max.x <= outer.max.x + tol && inner.max.y <= outer.max.y + tol;
}

Rect BoundsOf(const glm::mat3& m, const Rect& local) {
    const glm::vec2 c[4] = {Apply(m, local.min), Apply(m, {local.max.x, local.min.y}), Apply(m, local.max),
                            Apply(m, {local.min.x, local.max.y})};
    Rect r{c[0], c[0]};
    for (const glm::vec2& p : c) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

Rect Union(const std::vector<Rect>& boxes) {
    Rect r = boxes.front();
    for (const Rect& b : boxes) {
        r.min = glm::min(r.min, b.min);
        r.max = glm::max(r.max, b.max);
    }
    return r;
}

// True when `r`, shrunk by `tol` on each side, meets the (possibly turned) quad `q`: no axis
// of either shape separates them.
bool MeetsQuad(const Rect& r, const std::array<glm::vec2, 4>& q, float tol) {
    const Rect inner{r.min + tol, r.max - tol};
    if (Empty(inner)) {
        return false;
    }
    const std::array<glm::vec2, 4> box{inner.min, glm::vec2(inner.max.x, inner.min.y), inner.max,
                                       glm::vec2(inner.min.x, inner.max.y)};
    auto separated = [&](glm::vec2 axis) {
        float a0 = 1e30f, a1 = -1e30f, b0 = 1e30f, b1 = -1e30f;
        for (int k = 0; k < 4; ++k) {
            const float pa = glm::dot(box[k], axis), pb = glm::dot(q[k], axis);
            a0 = std::min(a0, pa);
            a1 = std::max(a1, pa);
            b0 = std::min(b0, pb);
            b1 = std::max(b1, pb);
        }
        return a1 <= b0 || b1 <= a0;
    };
    if (separated({1, 0}) || separated({0, 1})) {
        return false;
    }
    for (int k = 0; k < 4; ++k) {
        const glm::vec2 edge = q[(k + 1) % 4] - q[k];
        if (glm::dot(edge, edge) > 0.0f && separated({-edge.y, edge.x})) {
            return false;
        }
    }
    return true;
}

// True when every corner of `r`, shrunk by `tol`, lies in the convex quad `q`.
bool InsideQuad(const Rect& r, const std::array<glm::vec2, 4>& q, float tol) {
    const Rect inner{r.min + tol, r.max - tol};
    const glm::vec2 pts[4] = {inner.min, {inner.max.x, inner.min.y}, inner.max, {inner.min.x, inner.max.y}};
    for (const glm::vec2& p : pts) {
        bool pos = false, neg = false;
        for (int k = 0; k < 4; ++k) {
            const glm::vec2 e = q[(k + 1) % 4] - q[k], d = p - q[k];
            const float c = e.x * d.y - e.y * d.x;
            pos = pos || c > 0.0f;
            neg = neg || c < 0.0f;
        }
        if (pos && neg) {
            return false;
        }
    }
    return true;
}

// True when an opaque picture drawn after shown[below] and before shown[label] holds `r`: the
// label sits on it, whatever lies further down.
bool OnOwnBackground(const std::vector<Shown>& shown, size_t below, size_t label, const Rect& r, float tol) {
    for (size_t k = below + 1; k < label; ++k) {
        const Shown& p = shown[k];
        if (!p.text && p.opaque && !p.backdrop && Inside(r, p.bounds, tol) && InsideQuad(r, p.corners, tol)) {
            return true;
        }
    }
    return false;
}

// True when an opaque picture drawn after shown[lower], on another layer, holds `r`: a popup
// hides what lies there.
bool HiddenAbove(const std::vector<Shown>& shown, size_t lower, const Rect& r, float tol) {
    for (size_t k = lower + 1; k < shown.size(); ++k) {
        const Shown& p = shown[k];
        if (!p.text && p.opaque && !p.backdrop && !SameLayer(p, shown[lower]) && Inside(r, p.bounds, tol) &&
            InsideQuad(r, p.corners, tol)) {
            return true;
        }
    }
    return false;
}

bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

std::string Joined(const TextLayout& layout) {
    std::string s;
    for (const PlacedRun& r : layout.runs) {
        s += r.text;
    }
    return s;
}

bool InScrollView(const GameObject& go) {
    for (const GameObject* g = go.parent(); g; g = g->parent()) {
        if (g->GetComponent<ScrollRect>()) {
            return true;
        }
    }
    return false;
}

// The label laid out without cutting: what the player would read if nothing were dropped.
bool IsCut(const Text& t, const FontMetrics& metrics) {
    if (t.overflow != TextOverflow::Truncate && t.overflow != TextOverflow::Ellipsis) {
        return false;
    }
    TextLayoutSettings s;
    s.alignment = t.alignment;
    s.wrap = true;
    s.bestFit = t.bestFit;
    s.minSize = t.minFontSize;
    s.maxSize = t.maxFontSize;
    const TextStyle base{t.color, t.fontSize > 0.0f ? t.fontSize : 1.0f, t.bold};
    TextLayout full;
    LayOutText(ParseRichText(t.text, base, t.richText), t.rectTransform()->rect(), s, metrics, full);
    return Joined(full) != Joined(t.layout());
}

LayoutProblem Problem(LayoutProblem::Kind kind, const Shown& a, const Rect& bounds,
                      const Shown* b = nullptr) {
    LayoutProblem p;
    p.kind = kind;
    p.element = ElementPath(a.graphic->gameObject());
    if (a.text) {
        p.text = a.text->text;
    }
    if (b) {
        p.other = ElementPath(b->graphic->gameObject());
        if (b->text) {
            p.otherText = b->text->text;
        }
    }
    p.bounds = bounds;
    return p;
}

} // namespace

namespace {
// "Name", or "Name[2]" for the third of several siblings of that name.
std::string NameAmongSiblings(const GameObject& go) {
    if (go.parent() == nullptr) {
        return go.name();
    }
    int index = 0, count = 0;
    for (const GameObject* sibling : go.parent()->children()) {
        if (sibling == &go) {
            index = count;
        }
        count += sibling->name() == go.name() ? 1 : 0;
    }
    return count > 1 ? go.name() + "[" + std::to_string(index) + "]" : go.name();
}
} // namespace

std::string ElementPath(const GameObject& go) {
    std::string path = NameAmongSiblings(go);
    for (const GameObject* g = go.parent(); g; g = g->parent()) {
        path = NameAmongSiblings(*g) + "/" + path;
    }
    return path;
}

std::string LayoutProblem::ToString() const {
    static const char* const kKinds[] = {"text does not fit", "overlap", "off screen", "cut by a mask",
                                         "shown twice"};
    std::string s = kKinds[static_cast<int>(kind)];
    s += ": " + element;
    if (!text.empty()) {
        s += " \"" + text + "\"";
    }
    if (!other.empty()) {
        s += " and " + other;
        if (!otherText.empty()) {
            s += " \"" + otherText + "\"";
        }
    }
    char where[96];
    std::snprintf(where, sizeof where, " at (%.0f, %.0f)-(%.0f, %.0f)", bounds.min.x, bounds.min.y,
                  bounds.max.x, bounds.max.y);
    return s + where;
}

std::vector<LayoutProblem> AuditLayout(const UiSystem& ui, const LayoutAuditSettings& settings) {
    using Kind = LayoutProblem::Kind;
    const float tol = settings.tolerance;
    const Rect screen{{0.0f, 0.0f}, ui.screenSize()};
    const float screenArea = screen.size().x * screen.size().y;
    const FontMetrics& metrics = ui.fontMetrics();
    std::vector<LayoutProblem> problems;

    std::vector<Shown> shown;
    int layer = 0;
    for (const UiSystem::LaidOutGraphic& e : ui.laidOut()) {
        Graphic* g = e.graphic;
        if (!e.draw || !g->isActiveAndEnabled() || g->color.a * g->tint.a * e.alpha < settings.minAlpha) {
            continue;
        }
        const RectTransform& rt = *g->rectTransform();
        Shown s;
        s.graphic = g;
        s.text = dynamic_cast<Text*>(g);
        const Rect full = rt.ScreenBounds();
        s.bounds = e.clipped ? Intersection(full, e.clip) : full;
        s.corners = rt.ScreenCorners();
        if (Empty(s.bounds)) {
            continue; // masked away
        }
        if (s.text) {
            s.text->Layout(metrics);
            if (Blank(Joined(s.text->layout()))) {
                continue;
            }
            const glm::mat3& m = rt.localToScreen();
            const float unit = glm::length(glm::vec2(m[0]));
            const Rect& box = rt.rect();
            Rect inkLocal{};
            bool first = true;
            for (const PlacedRun& r : s.text->layout().runs) {
                if (Blank(r.text)) {
                    continue;
                }
                // A run keeps the spaces around its words; they leave no ink.
                const float size = r.style.size;
                const float space = metrics.Advance(' ', size, r.style.bold);
                const size_t lead = r.text.find_first_not_of(' ');
                const size_t trail = r.text.size() - 1 - r.text.find_last_not_of(' ');
                const float left = r.origin.x + static_cast<float>(lead) * space;
                const float right = r.origin.x + r.width - static_cast<float>(trail) * space;
                const Rect local{{left, r.origin.y - kInkBelow * size},
                                 {right, r.origin.y + kInkAbove * size}};
                Rect screenBox = BoundsOf(m, local);
                if (e.clipped) {
                    screenBox = Intersection(screenBox, e.clip);
                }
                if (!Empty(screenBox)) {
                    s.ink.push_back(screenBox);
                }
                inkLocal = first ? local
                                 : Rect{glm::min(inkLocal.min, local.min), glm::max(inkLocal.max, local.max)};
                first = false;
            }
            if (s.ink.empty()) {
                continue;
            }
            const float localTol = unit > 0.0f ? tol / unit : tol;
            if (!Inside(inkLocal, box, localTol) || IsCut(*s.text, metrics)) {
                problems.push_back(Problem(Kind::TextOverflow, s, Union(s.ink)));
            }
        } else {
            const Rect onScreen = Intersection(full, screen);
            s.backdrop = onScreen.size().x * onScreen.size().y >= settings.backdropCoverage * screenArea;
        }
        if (!s.backdrop) {
            // Scenery may run on behind a mask; what is read or pressed must show whole.
            const bool readOrPressed = s.text != nullptr || g->GetComponent<Selectable>() != nullptr;
            if (readOrPressed && e.clipped && !Inside(full, e.clip, tol) && !InScrollView(g->gameObject())) {
                problems.push_back(Problem(Kind::Cut, s, full));
            }
            if (!Inside(s.bounds, screen, tol)) {
                problems.push_back(Problem(Kind::OffScreen, s, s.bounds));
            }
        }
        const float alpha = g->color.a * g->tint.a * e.alpha;
        s.opaque = alpha >= 0.9f;
        s.faint = !s.text && alpha < settings.faintAlpha;
        s.screen = ScreenOf(g->gameObject());
        if (s.backdrop) {
            ++layer;
            if (s.opaque) {
                shown.clear(); // nothing drawn before it shows
            }
        }
        s.layer = layer;
        shown.push_back(std::move(s));
    }

    // Within a layer every label must stand clear. A popup or an overlay may cover what lies
    // below it; what still shows through (no opaque picture of the popup over it) must not
    // meet the popup's labels.
    for (size_t i = 0; i < shown.size(); ++i) {
        const Shown& a = shown[i];
        if (!a.text) {
            continue;
        }
        for (size_t j = 0; j < shown.size(); ++j) {
            const Shown& b = shown[j];
            if (i == j || b.backdrop || b.faint || (b.text && j < i)) {
                continue; // each pair of labels once
            }
            const bool sameLayer = SameLayer(a, b);
            if (!b.text && j > i && !sameLayer) {
                continue; // a popup's picture over what lies below it
            }
            // A popup repeating a label of the screen below that still shows: read twice.
            if (b.text && !sameLayer && a.text->text == b.text->text &&
                !HiddenAbove(shown, i, Union(a.ink), tol)) {
                problems.push_back(Problem(Kind::Repeated, b, Union(b.ink), &a));
            }
            for (const Rect& x : a.ink) {
                Rect where{};
                bool fault = false;
                if (b.text) {
                    for (const Rect& y : b.ink) {
                        if (Overlaps(x, y, tol)) {
                            where = Intersection(x, y);
                            fault = true;
                            break;
                        }
                    }
                } else if (Overlaps(x, b.bounds, tol) &&
                           MeetsQuad(Intersection(x, b.bounds), b.corners, tol)) {
                    // A picture under a label must hold all of it; one over it must miss it.
                    where = Intersection(x, b.bounds);
                    fault = j > i || ((!Inside(x, b.bounds, tol) || !InsideQuad(x, b.corners, tol)) &&
                                      !OnOwnBackground(shown, j, i, x, tol));
                }
                if (fault && (sameLayer || !HiddenAbove(shown, std::min(i, j), where, tol))) {
                    problems.push_back(Problem(Kind::Overlap, a, where, &b));
                    break;
                }
            }
        }
    }
    return problems;
}

} // namespace engine::ui
