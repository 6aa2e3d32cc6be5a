#include "game/tuto/UITuto.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/toolkit/localization/LocalizationManager.h"

namespace horde {

namespace {

// Interface elements take x and y as their anchored position; an object without a RectTransform
// takes the full vector as its local position.
void PlaceAt(engine::GameObject& go, glm::vec3 localPos) {
    if (auto* rt = go.GetComponent<engine::ui::RectTransform>()) {
        rt->anchoredPosition = glm::vec2(localPos);
    } else {
        go.transform().SetLocalPosition(localPos);
    }
}

} // namespace

void UITuto::SetMessage(const std::string& text, glm::vec3 localPos) {
    engine::GameObject* box = msgBox.get();
    if (box == nullptr) {
        return;
    }
    // An open box is switched off first too, so a following message goes through a fresh
    // activation.
    box->SetActive(false);
    if (text.empty()) {
        return;
    }
    box->SetActive(true);
    if (engine::ui::Text* label = msgText.get()) {
        // Translation needs a manager with a current locale; otherwise the key itself is shown.
        auto* lm = VARN::Toolkit::Localization::LocalizationManager::Instance();
        label->text = lm != nullptr && lm->CurrentLocale() != nullptr ? lm->Localize(text) : text;
    }
    PlaceAt(*box, localPos);
    VARN::Toolkit::UI::SetTriggerIfPresent(msgAnimator.get(), "NewMessage");
}

void UITuto::SetTapHandVisible(bool visible, glm::vec3 localPos, engine::GameObject* pointAt) {
    handWanted_ = visible;
    handTarget_ = visible && pointAt != nullptr ? pointAt->handle() : engine::Handle<engine::GameObject>{};
    handOffset_ = glm::vec2(localPos);
    engine::GameObject* hand = tapHand.get();
    if (hand == nullptr) {
        return;
    }
    if (!visible || pointAt == nullptr) {
        hand->SetActive(visible);
        if (visible) {
            PlaceAt(*hand, localPos);
        }
        return;
    }
    PlaceHandOverTarget();
}

void UITuto::LateUpdate() {
    if (handWanted_ && handTarget_) {
        PlaceHandOverTarget();
    }
}

void UITuto::PlaceHandOverTarget() {
    engine::GameObject* hand = tapHand.get();
    if (hand == nullptr) {
        return;
    }
    engine::GameObject* target = handTarget_.Get();
    auto* handRect = hand->GetComponent<engine::ui::RectTransform>();
    auto* parentRect = handRect != nullptr ? handRect->parentRect() : nullptr;
    auto* targetRect = target != nullptr ? target->GetComponent<engine::ui::RectTransform>() : nullptr;
    // Before its first layout an element has no size yet: pointing there would flash the hand
    // in a corner.
    const bool placed = targetRect != nullptr && target->activeInHierarchy() && parentRect != nullptr &&
                        targetRect->ScreenBounds().size().x > 0.0f &&
                        targetRect->ScreenBounds().size().y > 0.0f;
    hand->SetActive(placed);
    if (!placed) {
        return;
    }
    const glm::vec2 local = parentRect->ScreenToLocal(targetRect->ScreenBounds().center());
    const engine::ui::Rect& area = parentRect->rect();
    const glm::vec2 anchor = glm::mix(area.min, area.max, handRect->anchorMin);
    const glm::vec2 toCentre = handRect->sizeDelta * (glm::vec2(0.5f) - handRect->pivot);
    handRect->anchoredPosition = local - anchor - toCentre + handOffset_;
}

void UITuto::SetMaskZone(bool visible, glm::vec3 localPos, glm::vec2 size) {
    UIMaskTuto* m = mask.get();
    if (m == nullptr) {
        return;
    }
    m->gameObject().SetActive(visible);
    if (visible) {
        m->SetZone(glm::vec2(localPos), size);
    }
}

void UITuto::SetRightAimVisible(bool visible) {
    if (engine::GameObject* go = rightAim.get()) {
        go->SetActive(visible);
    }
}

void UITuto::SetLeftMoveVisible(bool visible) {
    if (engine::GameObject* go = leftMove.get()) {
        go->SetActive(visible);
    }
}

std::string UITuto::CurrentMessage() const {
    // activeSelf ignores the parents, so a box under a hidden overlay still reports its text.
    engine::GameObject* box = msgBox.get();
    engine::ui::Text* label = msgText.get();
    return box != nullptr && box->activeSelf() && label != nullptr ? label->text : std::string();
}

} // namespace horde
