#pragma once
// `horde --merge-board`: the merge board with a sample batch of tokens, for testers. Nothing in
// the game starts a merge session, so this is where one is reached; a finished board starts
// again with a fresh batch.
#include "frontend/GameFace.h"

#include <memory>

namespace horde::app {

std::unique_ptr<frontend::GameFace> CreateMergeBoardDemo();

} // namespace horde::app
