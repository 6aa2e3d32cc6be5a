#include "engine/ui/UiSystem.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Walks from start up through its parents and returns the first active component that implements
// I, so the nearest handler wins. `where` is written only on success, and a null start gives null.
template <class I> I* FindHandler(GameObject* start, GameObject** where = nullptr) {
    for (GameObject* g = start; g; g = g->parent()) {
        for (const auto& c : g->components()) {
            if (c->destroyed() || !c->isActiveAndEnabled()) {
                continue;
            }
            if (auto* h = dynamic_cast<I*>(c.get())) {
                if (where) {
                    *where = g;
                }
                return h;
            }
        }
    }
    return nullptr;
}

template <class I> GameObject* HandlerObject(GameObject* start) {
    GameObject* where = nullptr;
    FindHandler<I>(start, &where);
    return where;
}

// True when no ancestor has a Canvas. The check does not look at enabled(), so a canvas below a
// disabled one is not a root either.
bool IsCanvasRoot(const GameObject& go) {
    for (const GameObject* p = go.parent(); p; p = p->parent()) {
        if (p->GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

// The values index SiblingCache::parts, so that array needs a slot for each of them.
enum Part { kCanvas, kGroup, kGraphic, kMask, kLayout, kElement, kFitter };

// Keeps the first match in component order; later components of the same kind are ignored. A
// handle is stored instead of a pointer, so the cache does not rely on the component staying
// alive.
template <class T> void Remember(RectTransform::SiblingCache& cache, Part part, Component* c) {
    if (cache.parts[part].IsNull()) {
        if (auto* t = dynamic_cast<T*>(c)) {
            cache.parts[part] = t->template handle<Component>();
        }
    }
}

// The UI components of the object, looked up again only when its component list changed.
const RectTransform::SiblingCache& Parts(const GameObject& go, const RectTransform& rt) {
    RectTransform::SiblingCache& cache = rt.siblingCache();
    const auto comps = go.components();
    uint64_t sig = comps.size() + 1;
    for (const auto& c : comps) {
        // Mixes in each component's identity, and the multiplication makes the order count, so
        // replacing or reordering components changes the signature as well as adding them.
        sig = sig * 1099511628211ull ^ (uint64_t{c->handleIndex()} << 32 | c->handleGeneration());
        // A component can be marked destroyed while still in the list. Mixing that in forces a new
        // lookup, which then skips it.
        sig ^= c->destroyed() ? 0x9e3779b97f4a7c15ull : 0;
    }
    if (sig != cache.signature) {
        cache.signature = sig;
        cache.parts = {};
        for (const auto& c : comps) {
            if (c->destroyed()) {
                continue;
            }
            Remember<Canvas>(cache, kCanvas, c.get());
            Remember<CanvasGroup>(cache, kGroup, c.get());
            Remember<Graphic>(cache, kGraphic, c.get());
            Remember<Mask>(cache, kMask, c.get());
            Remember<LayoutGroup>(cache, kLayout, c.get());
            Remember<LayoutElement>(cache, kElement, c.get());
            Remember<ContentSizeFitter>(cache, kFitter, c.get());
        }
    }
    return cache;
}

// The cached part when it exists and is enabled.
template <class T> T* Enabled(const RectTransform::SiblingCache& cache, Part part) {
    Component* c = cache.parts[part].Get();
    return c && c->enabled() ? static_cast<T*>(c) : nullptr;
}

} // namespace

void UiSystem::SetScreenSize(glm::vec2 pixels) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    // Infinity passes the first half and is caught by isfinite. A refused size leaves the old one
    // in place.
    if (!(pixels.x > 0.0f && pixels.y > 0.0f) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
        Log::Warning("UI screen size refused: it must be positive");
        return;
    }
    screen_ = pixels;
}

glm::vec2 UiSystem::PreferredSize(GameObject& go) {
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) {
        return {0.0f, 0.0f};
    }
    const auto& parts = Parts(go, *rt);
    glm::vec2 size{0.0f};
    if (auto* group = Enabled<LayoutGroup>(parts, kLayout)) {
        // childScratch_ is used as a stack, because gathering children can come back here for
        // nested groups. Each level reads only what lies above its own base and then cuts the
        // vector back to it. The span is taken after gathering, since push_back may move the
        // storage.
        const size_t base = childScratch_.size();
        GatherLayoutChildren(go);
        size = group->Preferred(std::span<const LayoutChild>(childScratch_).subspan(base));
        childScratch_.resize(base);
    } else if (auto* text = dynamic_cast<Text*>(Enabled<Graphic>(parts, kGraphic))) {
        size = text->PreferredSize(*metrics_);
    } else {
        const glm::vec2 resolved = rt->rect().size();
        // With equal anchors sizeDelta is the size itself. On a stretched axis it is only an
        // offset from the anchored span, so the resolved size is used.
        size.x = rt->anchorMin.x == rt->anchorMax.x ? rt->sizeDelta.x : resolved.x;
        size.y = rt->anchorMin.y == rt->anchorMax.y ? rt->sizeDelta.y : resolved.y;
    }
    if (auto* le = Enabled<LayoutElement>(parts, kElement)) {
        // A negative preferred size means not set. Each axis is overridden separately, so an
        // element can fix its width and leave the height to its content.
        if (le->preferredWidth >= 0.0f) {
            size.x = le->preferredWidth;
        }
        if (le->preferredHeight >= 0.0f) {
            size.y = le->preferredHeight;
        }
    }
    return size;
}

void UiSystem::GatherLayoutChildren(GameObject& go) {
    for (GameObject* c : go.children()) {
        if (!c->activeInHierarchy()) {
            continue;
        }
        auto* crt = c->GetComponent<RectTransform>();
        if (!crt) {
            continue;
        }
        auto* le = Enabled<LayoutElement>(Parts(*c, *crt), kElement);
        if (le && le->ignoreLayout) {
            continue;
        }
        // Must finish before the push_back: a nested group uses the same scratch vector and trims
        // it before returning, which keeps this level's children contiguous.
        const glm::vec2 pref = PreferredSize(*c);
        childScratch_.push_back({crt, pref});
    }
}

void UiSystem::Visit(GameObject& go, const Rect& parentRect, const glm::mat3& parentToScreen, Inherited st) {
    if (!go.activeInHierarchy()) {
        return;
    }
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) {
        // Plain objects inside a canvas pass their parent's rectangle on.
        for (GameObject* c : go.children()) {
            Visit(*c, parentRect, parentToScreen, st);
        }
        return;
    }
    const auto& parts = Parts(go, *rt);
    if (auto* canvas = Enabled<Canvas>(parts, kCanvas)) {
        st.sortingOrder = canvas->sortingOrder;
    }
    if (auto* fit = Enabled<ContentSizeFitter>(parts, kFitter)) {
        const glm::vec2 pref = PreferredSize(go);
        const glm::vec2 span = parentRect.size() * (rt->anchorMax - rt->anchorMin);
        if (fit->horizontalFit == FitMode::PreferredSize) {
            rt->sizeDelta.x = pref.x - span.x;
        }
        if (fit->verticalFit == FitMode::PreferredSize) {
            rt->sizeDelta.y = pref.y - span.y;
        }
    }
    rt->Resolve(parentRect, parentToScreen);
    const Rect& rect = rt->rect();
    const glm::mat3& toScreen = rt->localToScreen();
    if (auto* group = Enabled<CanvasGroup>(parts, kGroup)) {
        const float a = std::isfinite(group->alpha) ? std::clamp(group->alpha, 0.0f, 1.0f) : 1.0f;
        st.alpha = group->ignoreParentGroups ? a : st.alpha * a;
        st.blocks = group->ignoreParentGroups ? group->blocksRaycasts : st.blocks && group->blocksRaycasts;
    }
    auto* mask = Enabled<Mask>(parts, kMask);
    if (auto* g = Enabled<Graphic>(parts, kGraphic)) {
        entries_.push_back({g, st.sortingOrder, st.alpha, st.blocks, !(mask && !mask->showMaskGraphic),
                            st.clipped, st.clip});
    }
    if (mask) {
        const Rect bounds = rt->ScreenBounds();
        st.clip = st.clipped ? Intersection(st.clip, bounds) : bounds;
        st.clipped = true;
    }
    if (auto* layout = Enabled<LayoutGroup>(parts, kLayout)) {
        const size_t base = childScratch_.size();
        GatherLayoutChildren(go);
        layout->Arrange(rect, std::span<const LayoutChild>(childScratch_).subspan(base));
        childScratch_.resize(base);
    }
    for (GameObject* c : go.children()) {
        Visit(*c, rect, toScreen, st);
    }
}

void UiSystem::Layout() {
    entries_.clear();
    for (GameObject* root : scene_.roots()) {
        // Canvases may sit below plain scene objects; find the outermost ones.
        std::vector<GameObject*>& stack = stack_;
        stack.clear();
        stack.push_back(root);
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (!go->activeInHierarchy()) {
                continue;
            }
            auto* canvas = go->GetComponent<Canvas>();
            if (canvas && canvas->enabled() && IsCanvasRoot(*go)) {
                // The canvas works in its own units: a 720x1280 screen at scale 2 gives a 360x640
                // rectangle, and the scale matrix takes it back to pixels.
                const float scale = canvas->ScaleFactorFor(screen_);
                canvas->scaleFactor_ = scale;
                canvas->size_ = screen_ / scale;
                auto* rt = go->GetComponent<RectTransform>();
                if (rt) {
                    rt->StretchToParent();
                }
                Visit(*go, Rect{{0.0f, 0.0f}, screen_ / scale}, Scale2D(glm::vec2(scale)), Inherited{});
                // Visit has covered the whole subtree, so its children must not go on the stack as
                // well.
                continue;
            }
            auto kids = go->children();
            // Pushed in reverse so that they are popped in sibling order, which decides what is
            // drawn on top.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                stack.push_back(*it);
            }
        }
    }
    // Usually one sorting order: skip the sort (and its buffer) when already in order.
    const auto byOrder = [](const Entry& a, const Entry& b) { return a.sortingOrder < b.sortingOrder; };
    if (!std::is_sorted(entries_.begin(), entries_.end(), byOrder)) {
        // The sort must be stable: entries with equal sorting order keep their tree order.
        std::stable_sort(entries_.begin(), entries_.end(), byOrder);
    }
}

Graphic* UiSystem::Raycast(glm::vec2 screen) {
    // The last layout may hold graphics freed since (destruction runs after it each frame).
    Layout();
    return HitTest(screen);
}

// Works on the entries of the last Layout. Activity is tested again because a handler may have
// switched a graphic off since then.
Graphic* UiSystem::HitTest(glm::vec2 screen) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!it->blocks || !g->raycastTarget || !g->isActiveAndEnabled()) {
            continue;
        }
        if (it->clipped && !it->clip.Contains(screen)) {
            continue;
        }
        if (g->rectTransform()->ContainsScreenPoint(screen)) {
            return g;
        }
    }
    return nullptr;
}

// Finds the record for an id or creates it. Records are not removed, so an id keeps its last
// position between touches. Adding a record can move the others, which ends earlier references.
UiSystem::Pointer& UiSystem::PointerFor(int id) {
    for (auto& p : pointers_) {
        if (p.id == id) {
            return p;
        }
    }
    pointers_.push_back(Pointer{});
    pointers_.back().id = id;
    pointers_.back().data.pointerId = id;
    return pointers_.back();
}

// Hover follows the nearest object with an enter handler, not the graphic hit, so moving between
// two children of one such object sends nothing. Exit is sent before enter.
void UiSystem::UpdateHover(Pointer& p, GameObject* hit) {
    GameObject* before = p.hover.Get();
    GameObject* now = hit ? HandlerObject<IPointerEnterHandler>(hit) : nullptr;
    if (before == now) {
        return;
    }
    if (before) {
        if (auto* h = FindHandler<IPointerExitHandler>(before)) {
            h->OnPointerExit(p.data);
        }
    }
    p.hover = now ? now->handle() : Handle<GameObject>();
    if (now) {
        if (auto* h = FindHandler<IPointerEnterHandler>(now)) {
            h->OnPointerEnter(p.data);
        }
    }
}

bool UiSystem::PointerDown(int id, glm::vec2 screen) {
    Layout();
    Pointer& p = PointerFor(id);
    p.data.delta = {0.0f, 0.0f};
    p.data.position = screen;
    p.data.pressPosition = screen;
    p.data.pressTime = scene_.clock().unscaledTime();
    p.down = true;
    p.dragging = false;
    Graphic* hit = HitTest(screen);
    p.captured = hit != nullptr;
    p.press.Reset();
    p.drag.Reset();
    p.clickEligible = false;
    if (!hit) {
        UpdateHover(p, nullptr);
        return false;
    }
    GameObject* obj = &hit->gameObject();
    UpdateHover(p, obj);
    GameObject* downObj = nullptr;
    if (auto* h = FindHandler<IPointerDownHandler>(obj, &downObj)) {
        h->OnPointerDown(p.data);
    }
    // Handlers may destroy or deactivate things; look the click target up afresh.
    GameObject* clickObj = HandlerObject<IPointerClickHandler>(obj);
    // The click target is preferred; an object that only handles the press still gets its release,
    // but no click.
    GameObject* pressObj = clickObj ? clickObj : downObj;
    if (pressObj) {
        p.press = pressObj->handle();
        p.clickEligible = clickObj != nullptr;
    }
    // Looked up separately from the press target: for a button inside a scroll view, press is the
    // button and drag is the view.
    GameObject* dragObj = HandlerObject<IDragHandler>(obj);
    if (!dragObj) {
        dragObj = HandlerObject<IBeginDragHandler>(obj);
    }
    if (dragObj) {
        p.drag = dragObj->handle();
    }
    return true;
}

bool UiSystem::PointerMove(int id, glm::vec2 screen) {
    Layout();
    Pointer& p = PointerFor(id);
    // Taken before position is overwritten. A press at (100, 200) moved to (120, 210) gives delta
    // (20, 10); its distance from the press is about 22.4, past the default threshold of 10, so a
    // drag starts.
    p.data.delta = screen - p.data.position;
    p.data.position = screen;
    if (!p.down) {
        Graphic* hit = HitTest(screen);
        UpdateHover(p, hit ? &hit->gameObject() : nullptr);
        return hit != nullptr;
    }
    if (p.captured) {
        GameObject* dragObj = p.drag.Get();
        if (!p.dragging && dragObj && glm::length(screen - p.data.pressPosition) >= dragThreshold) {
            p.dragging = true;
            if (dragObj != p.press.Get()) {
                p.clickEligible = false; // a drag taken by a scroll view is not a click
            }
            if (auto* h = FindHandler<IBeginDragHandler>(dragObj)) {
                h->OnBeginDrag(p.data);
            }
        }
        if (p.dragging) {
            // The handle is resolved again because OnBeginDrag may have destroyed the object. The
            // move that starts a drag also sends its first OnDrag.
            if (GameObject* d = p.drag.Get()) {
                if (auto* h = FindHandler<IDragHandler>(d)) {
                    h->OnDrag(p.data);
                }
            }
        }
        Graphic* hit = HitTest(screen);
        UpdateHover(p, hit ? &hit->gameObject() : nullptr);
    }
    return p.captured;
}

bool UiSystem::PointerUp(int id, glm::vec2 screen) {
    Layout();
    Pointer& p = PointerFor(id);
    p.data.delta = screen - p.data.position;
    p.data.position = screen;
    // Copied now because the flags are cleared before the return.
    const bool captured = p.captured;
    if (!p.down) {
        return false;
    }
    if (GameObject* press = p.press.Get()) {
        if (auto* h = FindHandler<IPointerUpHandler>(press)) {
            h->OnPointerUp(p.data);
        }
    }
    // A click needs the release to land on the same click handler as the press. The press handle
    // is read again, since OnPointerUp may have destroyed its object.
    if (p.clickEligible) {
        Graphic* hit = HitTest(screen);
        GameObject* over = hit ? HandlerObject<IPointerClickHandler>(&hit->gameObject()) : nullptr;
        GameObject* press = p.press.Get();
        if (over && over == press) {
            if (auto* h = FindHandler<IPointerClickHandler>(press)) {
                h->OnPointerClick(p.data);
            }
        }
    }
    if (p.dragging) {
        if (GameObject* d = p.drag.Get()) {
            if (auto* h = FindHandler<IEndDragHandler>(d)) {
                h->OnEndDrag(p.data);
            }
        }
    }
    // A lifted finger hovers nothing.
    UpdateHover(p, nullptr);
    p.down = p.captured = p.dragging = p.clickEligible = false;
    p.press.Reset();
    p.drag.Reset();
    return captured;
}

// Only searches, so asking about an unknown id creates no record.
bool UiSystem::IsPointerCaptured(int id) const {
    for (const auto& p : pointers_) {
        if (p.id == id) {
            return p.down && p.captured;
        }
    }
    return false;
}

// Replaces the contents of `out`. Entries are drawn in list order, each with its own context, so
// alpha and clip do not carry over from one graphic to the next.
void UiSystem::BuildDrawList(DrawList& out) {
    Layout();
    out.Clear();
    for (const Entry& e : entries_) {
        if (!e.draw || !e.graphic->isActiveAndEnabled()) {
            continue;
        }
        DrawContext ctx;
        ctx.list = &out;
        ctx.alpha = e.alpha;
        ctx.clipped = e.clipped;
        ctx.clip = e.clip;
        ctx.metrics = metrics_;
        e.graphic->Draw(ctx);
    }
}

} // namespace engine::ui
