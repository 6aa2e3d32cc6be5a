#include "game/zombies/ZombieContent.h"

#include "engine/render/ModelFile.h"
#include "game/zombies/ZombieBuilder.h"
#include "game/zombies/ZombieTemplates.h"

#include <algorithm>
#include <filesystem>

namespace horde {

namespace fs = std::filesystem;

namespace {
// The model's meshes "<part>.<outfit>", outfits from 0 up to the first one a part lacks; the
// first outfit must be complete.
std::vector<std::vector<engine::render::MeshPtr>> LoadOutfits(const ZombieDef& def,
                                                              engine::render::ModelLibrary& models,
                                                              const std::string& file,
                                                              engine::data::LoadErrors& errors) {
    std::vector<std::vector<engine::render::MeshPtr>> outfits;
    std::string error;
    if (models.File(def.model, &error).empty()) {
        errors.push_back({file, "/model", error});
        return outfits;
    }
    for (int outfit = 0;; ++outfit) {
        std::vector<engine::render::MeshPtr> meshes;
        for (const ZombieBodyPartDef& part : def.bodyParts) {
            const std::string name = def.model + ":" + part.name + "." + std::to_string(outfit);
            engine::render::MeshPtr mesh = models.Find(name, &error);
            if (!mesh) {
                if (outfit == 0) {
                    errors.push_back({file, "/model", error});
                }
                return outfits;
            }
            meshes.push_back(std::move(mesh));
        }
        outfits.push_back(std::move(meshes));
    }
}
} // namespace

bool ZombieLibrary::Has(const std::string& name) const {
    return std::any_of(builders.begin(), builders.end(),
                       [&](const auto& b) { return b->def().name == name; });
}

ZombieLibrary LoadZombieLibrary(const std::string& contentDir, engine::data::LoadErrors& errors) {
    ZombieLibrary lib;
    const fs::path dir = fs::path(contentDir) / "zombies";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return lib;
    }
    lib.loaded = true;
    engine::render::ModelLibrary models((fs::path(contentDir) / "models").string());
    const std::string animatorFile = (dir / "zombie_animator.json").string();
    engine::anim::AnimatorControllerPtr controller;
    if (auto json = engine::data::ReadJsonFile(animatorFile, errors)) {
        controller = engine::anim::AnimatorController::Load(*json, animatorFile, errors);
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".json" && entry.path().filename() != "zombie_animator.json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end()); // directory order differs between machines
    // Lines a model file could not use are reported too: a broken model is not a silent one.
    struct ModelErrors {
        engine::render::ModelLibrary& models;
        engine::data::LoadErrors& errors;
        ~ModelErrors() {
            for (const std::string& e : models.errors()) {
                errors.push_back({models.folder(), "", e});
            }
        }
    } reportModelErrors{models, errors};
    for (const fs::path& path : files) {
        const std::string file = path.string();
        const size_t before = errors.size();
        auto json = engine::data::ReadJsonFile(file, errors);
        if (!json) {
            continue;
        }
        ZombieDef def = engine::data::Load<ZombieDef>(*json, file, errors);
        if (def.name.empty()) {
            def.name = path.stem().string();
        }
        for (const std::string& problem : ValidateZombieDef(def)) {
            errors.push_back({file, "", problem});
        }
        std::vector<std::vector<engine::render::MeshPtr>> outfits;
        if (errors.size() == before && !def.model.empty()) {
            outfits = LoadOutfits(def, models, file, errors);
        }
        if (errors.size() == before) {
            lib.builders.push_back(
                std::make_shared<const ZombieBuilder>(std::move(def), controller, std::move(outfits)));
        }
    }
    return lib;
}

void RegisterZombieTemplates(const ZombieLibrary& library, ZombieTemplates& into) {
    for (const auto& builder : library.builders) {
        into.Register(builder->def().name, [builder](engine::Scene& scene, engine::GameObject* parent) {
            return builder->Build(scene, parent);
        });
    }
}

} // namespace horde
