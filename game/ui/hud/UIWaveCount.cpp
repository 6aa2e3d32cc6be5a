#include "game/ui/hud/UIWaveCount.h"

#include "game/toolkit/ui/TextFormat.h"

namespace horde {

void UIWaveCount::SetWave(int currentWave, int maxWave) {
    if (engine::ui::Text* t = txtWaveCount.get()) {
        t->text = VARN::Toolkit::UI::FormatIndexed("WAVE {0} / {1}",
                                                   {std::to_string(currentWave), std::to_string(maxWave)});
    }
}

} // namespace horde
