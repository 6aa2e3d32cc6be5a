#pragma once
// A token of the merge board: a picture, a kind, a multiplier and the owner's payload. The board
// never reads the payload.
#include <any>
#include <string>

namespace VARN::Toolkit::Pooling {
class ObjectTemplate;
}

namespace horde {

struct MergeableItemData {
    std::string sprite; // picture name, resolved by the front-end
    std::string type;   // only tokens of the same kind merge
    int mult = 1;       // only equal multipliers merge; a merge triples it
    std::any customData;
    // Token view used instead of the board's default (a UIMergeableItemSlot template); may be null.
    const VARN::Toolkit::Pooling::ObjectTemplate* customSlot = nullptr;
};

// "<type> x<mult>", for logs.
std::string ToString(const MergeableItemData& item);

} // namespace horde
