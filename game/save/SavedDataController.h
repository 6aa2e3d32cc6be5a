#pragma once
// The game's save controller: owns the one SavedData record (see SavedDataControllerBase.h for
// loading, saving and reset). A fresh record is exactly the defaults of SavedData.
#include "game/save/SavedData.h"
#include "game/save/SavedDataControllerBase.h"

namespace horde {

class SavedDataController : public VARN::Toolkit::SavedDataController<::horde::SavedData> {};

} // namespace horde
