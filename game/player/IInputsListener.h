#pragma once
// The receiver of screen touches for the current game state (the player while playing).
// The touch callbacks join with the input handling.
namespace horde {

class IInputsListener {
public:
    virtual ~IInputsListener() = default;
};

} // namespace horde
