/*
 * Holds the slots of one map zone and turns them into level buttons. Setup must come before
 * CreateButton, which adds the slot index to the stored start level. CreateButton then converts
 * the slot's place in the zone to container coordinates, instantiates the template there and hands
 * the level to the button.
 */
#include "game/ui/meta/UISagaMapZone.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ui/meta/UISagaMapButton.h"

namespace horde {

void UISagaMapZone::Setup(const SagaMapZoneDef* def, long long startLevelIdx) {
    def_ = def;
    startLevelIdx_ = startLevelIdx;
}

float UISagaMapZone::Width() const {
    auto* rt = GetComponent<engine::ui::RectTransform>();
    return rt ? rt->sizeDelta.x : 0.0f;
}

UISagaMapButton* UISagaMapZone::CreateButton(UIAppLink* app, const engine::data::TemplateLibrary& library,
                                             const engine::data::Template& buttonTemplate, int indexInZone,
                                             bool transition, bool showStarsChange,
                                             engine::GameObject& parent) {
    engine::ui::RectTransform* slot =
        indexInZone >= 0 && indexInZone < static_cast<int>(buttonsPositions.size())
            ? buttonsPositions[static_cast<size_t>(indexInZone)].get()
            : nullptr;
    if (!slot) {
        engine::Log::Error("Missing button position for index " + std::to_string(indexInZone) +
                           " in map zone " + gameObject().name());
        return nullptr;
    }
    auto* zoneRect = GetComponent<engine::ui::RectTransform>();
    // Example: origin (1000, 0), size (800, 600), slot anchor (0.5, 0.25) and offset (10, -20)
    // give (1410, 130).
    const glm::vec2 zoneOrigin = zoneRect ? zoneRect->anchoredPosition : glm::vec2(0.0f);
    const glm::vec2 zoneSize = zoneRect ? zoneRect->sizeDelta : glm::vec2(0.0f);
    // Where the slot's pivot lies in the container: the zone's corner, the slot's anchor inside
    // the zone, then its offset.
    const glm::vec2 at = zoneOrigin + slot->anchorMin * zoneSize + slot->anchoredPosition;

    engine::GameObject* go = library.Instantiate(buttonTemplate, scene(), &parent);
    if (!go) {
        return nullptr;
    }
    if (auto* rt = go->GetComponent<engine::ui::RectTransform>()) {
        // The position is measured from the container's bottom-left corner, so both anchors must
        // sit there; the template's own anchors would shift the button.
        rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
        rt->anchoredPosition = at;
    }
    auto* button = go->GetComponent<UISagaMapButton>();
    if (!button) {
        engine::Log::Warning("The saga map button template '" + buttonTemplate.id() +
                             "' has no UISagaMapButton");
        // Without this the useless instance would stay in the container.
        scene().Destroy(go);
        return nullptr;
    }
    // Slot 3 of a zone starting at level 10 stands for level 13.
    button->Setup(app, startLevelIdx_ + indexInZone, transition, showStarsChange);
    return button;
}

} // namespace horde
