#pragma once
// Stand-ins for elements a layout template lacks, so the screen keeps working: a grey box
// where the element would be, with the component the screen needs.
//
//   EnsurePlaceholderButton(menu.startButton, menu.gameObject(), "Play", "play", {0.5f, 0}, {0, 170});
//
// The template loader has already warned about the missing element, naming the template; these
// add no message of their own.
#include "engine/data/TemplateRefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/toolkit/ui/UIIncrementableCounter.h"

#include <glm/glm.hpp>
#include <string>

namespace horde {

// A grey box under `parent`, anchored at `anchor` of it, `position` from there.
engine::GameObject& CreatePlaceholderBox(engine::GameObject& parent, const std::string& name,
                                         glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

// When `ref` is empty: a placeholder button whose label shows the translation of `labelKey`.
engine::ui::Button* EnsurePlaceholderButton(engine::data::ComponentRef<engine::ui::Button>& ref,
                                            engine::GameObject& parent, const std::string& name,
                                            const std::string& labelKey, glm::vec2 anchor,
                                            glm::vec2 position);

// When `ref` is empty: a placeholder label with a counter.
VARN::Toolkit::UI::UIIncrementableCounter*
EnsurePlaceholderCounter(engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter>& ref,
                         engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 position);

} // namespace horde
