/*
 * Keeps one material per name for the scene. Of finds or creates the library, and For returns the
 * stored material or makes and stores a new one.
 */
#include "game/core/TeamMaterialLibrary.h"

#include "engine/scene/Scene.h"
#include "game/core/CoreDef.h"

namespace horde {

TeamMaterialLibrary& TeamMaterialLibrary::Of(engine::Scene& scene) {
    if (auto* existing = scene.GetSystem<TeamMaterialLibrary>()) {
        return *existing;
    }
    return *scene.AddSystem<TeamMaterialLibrary>();
}

void TeamMaterialLibrary::Add(const std::string& name, engine::render::MaterialPtr material) {
    materials_[name] = std::move(material);
}

engine::render::MaterialPtr TeamMaterialLibrary::Find(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

engine::render::MaterialPtr TeamMaterialLibrary::For(const TeamDef& team) {
    if (team.material.empty()) {
        return nullptr;
    }
    if (engine::render::MaterialPtr m = Find(team.material)) {
        return m;
    }
    engine::render::MaterialPtr made = engine::render::MakeMaterial(team.material, team.color);
    // Stored by name alone, so the colour counts only on the first request: a second team with the
    // same material name gets the first team's colour.
    materials_.emplace(team.material, made);
    return made;
}

} // namespace horde
