#pragma once
// The wave counter of the in-game screen: "WAVE 2 / 5".
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace horde {

class UIWaveCount : public engine::Component {
public:
    engine::data::ComponentRef<engine::ui::Text> txtWaveCount;

    // Writes "WAVE {current} / {max}"; without a label nothing happens.
    void SetWave(int currentWave, int maxWave);
};

template <class V> void visit(UIWaveCount& r, V& v) {
    v("txtWaveCount", r.txtWaveCount);
}

} // namespace horde
