#pragma once
// The game's screens: the interface canvas, its menus and the root that switches between them.
namespace horde {

class GameUI {
public:
    virtual ~GameUI() = default;
};

} // namespace horde
