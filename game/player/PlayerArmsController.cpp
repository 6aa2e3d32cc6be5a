#include "game/player/PlayerArmsController.h"

#include "engine/render/ModelFile.h"
#include "game/player/weapons/WeaponAnimSettings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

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

std::vector<std::string> ModelFilesIn(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".obj") {
            out.push_back(entry.path().string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // The cast to unsigned char matters: std::tolower is undefined for negative values, which
        // a plain char can hold for bytes outside ASCII.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}
} // namespace

bool PlayerAssets::Load(const std::string& contentDir, engine::data::LoadErrors& errors) {
    const size_t before = errors.size();
    arms = LoadController(contentDir + "/player/arms.json", errors);
    body = LoadController(contentDir + "/player/body.json", errors);

    const std::string rigPath = contentDir + "/player/arms_rig.json";
    if (std::filesystem::exists(rigPath)) {
        if (const auto json = engine::data::ReadJsonFile(rigPath, errors)) {
            rig = engine::data::Load<ArmsRigDef>(*json, rigPath, errors);
        }
    }
    armsModels.clear();
    engine::render::ModelLibrary models(contentDir + "/models");
    for (const std::string& path : ModelFilesIn(contentDir + "/models/player")) {
        const std::string stem = std::filesystem::path(path).stem().string();
        if (stem.rfind("arms_", 0) != 0) {
            continue;
        }
        const std::string file = "player/" + stem;
        ArmsModel m{models.Find(file + ":UpperArm"), models.Find(file + ":Forearm"),
                    models.Find(file + ":HandR"), models.Find(file + ":HandL")};
        if (m.complete()) {
            armsModels[Lower(stem.substr(5))] = std::move(m);
        } else {
            errors.push_back({path, "", "needs the meshes UpperArm, Forearm, HandR and HandL"});
        }
    }
    for (const std::string& e : models.errors()) {
        errors.push_back({models.folder(), "", e});
    }
    weaponAnimations.clear();
    for (const std::string& path : engine::data::JsonFilesIn(contentDir + "/weapons/anim")) {
        const auto json = engine::data::ReadJsonFile(path, errors);
        if (!json) {
            continue;
        }
        // Checked once here, so laying it over a weapon later cannot fail.
        const size_t mark = errors.size();
        WeaponAnimSettings probe;
        engine::data::LoadInto(*json, probe, path, errors);
        if (errors.size() == mark) {
            weaponAnimations[Lower(std::filesystem::path(path).stem().string())] = *json;
        }
    }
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

ArmsRigDef PlayerArmsRig() {
    const PlayerAssets* a = PlayerAssets::Instance();
    return a ? a->rig : ArmsRigDef{};
}

bool ApplyWeaponAnimation(std::string_view name, WeaponAnimSettings& settings) {
    const PlayerAssets* a = PlayerAssets::Instance();
    if (a == nullptr) {
        return false;
    }
    auto it = a->weaponAnimations.find(Lower(name));
    if (it == a->weaponAnimations.end()) {
        return false;
    }
    engine::data::LoadErrors ignored; // checked at load
    engine::data::LoadInto(it->second, settings, "weapons/anim/" + it->first + ".json", ignored);
    return true;
}

const ArmsModel* PlayerArmsModelFor(std::string_view skinName) {
    const PlayerAssets* a = PlayerAssets::Instance();
    if (a == nullptr) {
        return nullptr;
    }
    auto it = a->armsModels.find(Lower(skinName));
    return it == a->armsModels.end() ? nullptr : &it->second;
}

} // namespace horde
