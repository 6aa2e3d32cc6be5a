/*
 * Turns the registry's list into one line of label text. Update calls Format every frame, which
 * tallies the entries by culling state and rebuilds the text in a member buffer, and then assigns
 * it to the label only when it differs. The returned reference points at that buffer, so the next
 * Format call overwrites it.
 */
#include "game/zombies/ZombiesStats.h"

#include "engine/ui/Graphic.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieCulling.h"
#include "game/zombies/ZombiesController.h"

#include <charconv>

namespace horde {

namespace {
void AppendInt(std::string& out, int value) {
    // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion fits and its
    // error code is not checked.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}
} // namespace

const std::string& ZombiesStats::Format() {
    int total = 0, nearCount = 0, farCount = 0, hidden = 0;
    if (const ZombiesController* zc = controller.Get()) {
        total = zc->ActiveCount();
        for (size_t i = 0; i < static_cast<size_t>(total); ++i) {
            const Zombie* z = zc->ZombieAt(i);
            // A destroyed or bare entry counts as near too: three entries, one destroyed, one far
            // and one hidden, read 3, 1, 1, 1.
            const ZombieCulling* c = z ? z->culling.Get() : nullptr;
            // Without a culling a zombie is shown in full (see ZombieCulling.h).
            switch (c ? c->State() : CullingState::VISIBLE_NEAR) {
            case CullingState::VISIBLE_NEAR:
                ++nearCount;
                break;
            case CullingState::VISIBLE_FAR:
                ++farCount;
                break;
            case CullingState::HIDDEN:
                ++hidden;
                break;
            }
        }
    }
    buffer_.clear();
    buffer_ += "Zombies : ";
    AppendInt(buffer_, total);
    buffer_ += "<br>- Visible Near : ";
    AppendInt(buffer_, nearCount);
    buffer_ += "<br>- Visible Far : ";
    AppendInt(buffer_, farCount);
    buffer_ += "<br>- Hidden : ";
    AppendInt(buffer_, hidden);
    buffer_ += ' ';
    return buffer_;
}

void ZombiesStats::Update() {
    const std::string& s = Format();
    if (engine::ui::Text* label = text.Get(); label && label->text != s) {
        label->text = s;
    }
}

} // namespace horde
