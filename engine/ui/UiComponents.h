#pragma once
// The canvas components by name, so interface layouts can be authored as templates:
//
//   engine::data::ComponentRegistry registry;
//   engine::ui::RegisterUiComponents(registry);
//   // { "type": "RectTransform", "fields": { "anchorMin": [0, 1], "sizeDelta": [300, 80] } }
//   // { "type": "Text", "fields": { "text": "WAVE", "fontSize": 48, "alignment": "MiddleCenter" } }
//
// Registered: Canvas, CanvasGroup, RectTransform, Image, Text, Button, Toggle, Mask,
// HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, LayoutElement, ContentSizeFitter.
// Fields carry the component's member names; enums are written by name ("MiddleCenter",
// "Radial360", "Truncate", "ScaleWithScreenSize", "PreferredSize", "FixedColumnCount").
#include "engine/data/ComponentRegistry.h"

namespace engine::ui {

void RegisterUiComponents(data::ComponentRegistry& registry);

} // namespace engine::ui
