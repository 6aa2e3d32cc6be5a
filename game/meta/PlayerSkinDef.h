#pragma once
// A player skin: one character-skin template per team.
#include <string>
#include <vector>

namespace horde {

struct PlayerSkinDef {
    std::string name; // asset name
    std::string displayName;
    std::vector<std::string> templatePerTeam;

    // The template of that team, else the first one; null (and an error) when there is none.
    const std::string* GetSkinForTeam(int teamIdx) const;
};
template <class V> void visit(PlayerSkinDef& r, V& v) {
    v("name", r.name);
    v("displayName", r.displayName);
    v("templatePerTeam", r.templatePerTeam);
}

} // namespace horde
