#pragma once
// The scene's named materials of the teams: the name a TeamDef gives ("team_blue") resolves to one
// shared render material, so every member of a team is tinted by the same asset.
//
//   auto& lib = TeamMaterialLibrary::Of(scene);
//   lib.Add("team_blue", engine::render::MakeMaterial("team_blue", {0.2f, 0.4f, 1, 1}));
//   engine::render::MaterialPtr m = lib.For(teamDef);
//
// A name that was not added is made on first request from the TeamDef's colour, so authored
// teams always resolve. An empty name resolves to null (the renderer keeps its material).
#include "engine/render/Material.h"
#include "engine/scene/SceneSystem.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace horde {

struct TeamDef;

class TeamMaterialLibrary : public engine::SceneSystem {
public:
    // The scene's library, created on first use.
    static TeamMaterialLibrary& Of(engine::Scene& scene);

    // Defines (or replaces) the material of that name.
    void Add(const std::string& name, engine::render::MaterialPtr material);
    // Null when the name is unknown.
    engine::render::MaterialPtr Find(std::string_view name) const;
    // The team's material, made from its colour the first time its name is asked for.
    engine::render::MaterialPtr For(const TeamDef& team);

private:
    std::map<std::string, engine::render::MaterialPtr, std::less<>> materials_;
};

} // namespace horde
