#include "game/player/PlayerArmsController.h"

namespace horde {

namespace {
engine::anim::AnimatorControllerPtr LoadController(const std::string& path,
                                                   engine::data::LoadErrors& errors) {
    const std::optional<engine::data::Json> json = engine::data::ReadJsonFile(path, errors);
    if (!json) {
        return nullptr;
    }
    return engine::anim::AnimatorController::Load(*json, path, errors);
}
} // namespace

bool PlayerAssets::Load(const std::string& contentDir, engine::data::LoadErrors& errors) {
    const size_t before = errors.size();
    arms = LoadController(contentDir + "/player/arms.json", errors);
    body = LoadController(contentDir + "/player/body.json", errors);
    return errors.size() == before && arms && body;
}

engine::anim::AnimatorControllerPtr PlayerArmsController() {
    const PlayerAssets* a = PlayerAssets::Instance();
    return a ? a->arms : nullptr;
}

engine::anim::AnimatorControllerPtr PlayerBodyController() {
    const PlayerAssets* a = PlayerAssets::Instance();
    return a ? a->body : nullptr;
}

} // namespace horde
