#pragma once
// A state of the in-game state machine; it also says who receives the touches while current.
#include "game/toolkit/fsm/FiniteStateMachine.h"

#include <functional>

namespace horde {

class IInputsListener;

class GameStateType : public VARN::Toolkit::StateBase<GameStateType> {
public:
    using StateBase::StateBase;
    std::function<IInputsListener*()> getInputsListenerFunc;
};

} // namespace horde
