/*
 * Reads a content folder's zombie files into shared builders and registers each builder as a
 * template. The loader reads the animator controller first because the builders are all
 * constructed with it, then reads, names and checks one definition at a time. Registration
 * captures the shared builder, so its factory keeps working after the library is gone.
 */
#include "game/zombies/ZombieContent.h"

#include "game/zombies/ZombieBuilder.h"
#include "game/zombies/ZombieTemplates.h"

#include <algorithm>
#include <filesystem>

namespace horde {

namespace fs = std::filesystem;

bool ZombieLibrary::Has(const std::string& name) const {
    return std::any_of(builders.begin(), builders.end(),
                       [&](const auto& b) { return b->def().name == name; });
}

ZombieLibrary LoadZombieLibrary(const std::string& contentDir, engine::data::LoadErrors& errors) {
    ZombieLibrary lib;
    const fs::path dir = fs::path(contentDir) / "zombies";
    // With an error_code, a path that cannot be examined counts as no directory instead of
    // throwing.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return lib;
    }
    lib.loaded = true;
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
    // Order also decides which file wins when two give the same name, since the later registration
    // replaces the earlier.
    std::sort(files.begin(), files.end()); // directory order differs between machines
    for (const fs::path& path : files) {
        const std::string file = path.string();
        // Counted per file, so problems in the animator or in earlier files do not reject this
        // one. With 3 errors already listed, a file that adds none is kept, and one that brings
        // the count to 4 is left out.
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
        if (errors.size() == before) {
            lib.builders.push_back(std::make_shared<const ZombieBuilder>(std::move(def), controller));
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
