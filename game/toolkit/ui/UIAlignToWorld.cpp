/*
 * Both components work alike: they align once at Start, then on every Update while `keepAligned`
 * is set. AlignNow finds the element's rectangle and leaves the projection to UIUtils.
 */
#include "game/toolkit/ui/UIAlignToWorld.h"

#include "engine/scene/GameObject.h"
#include "game/toolkit/ui/UIUtils.h"

namespace VARN::Toolkit::UI {

namespace {
// Looks the rectangle up only while the handle gives null, so one assigned beforehand is kept and
// AlignNow can also be called before Start.
engine::ui::RectTransform* OwnRect(engine::Component& c, engine::Handle<engine::ui::RectTransform>& h) {
    if (h.Get() == nullptr) {
        h = engine::Handle<engine::ui::RectTransform>::From(c.GetComponent<engine::ui::RectTransform>());
    }
    return h.Get();
}
} // namespace

void UIAlignToWorldPosition::Start() {
    AlignNow();
}

void UIAlignToWorldPosition::Update() {
    if (keepAligned) {
        AlignNow();
    }
}

bool UIAlignToWorldPosition::AlignNow() {
    auto* rt = OwnRect(*this, rectTransform);
    return rt && UIUtils::AlignToWorldPosition(scene(), targetPosition, *rt);
}

void UIAlignToWorldTarget::Start() {
    AlignNow();
}

void UIAlignToWorldTarget::Update() {
    if (keepAligned && target.Get()) {
        AlignNow();
    }
}

bool UIAlignToWorldTarget::AlignNow() {
    auto* rt = OwnRect(*this, rectTransform);
    const engine::GameObject* t = target.Get();
    return rt && t && UIUtils::AlignToWorldObject(*t, *rt);
}

} // namespace VARN::Toolkit::UI
