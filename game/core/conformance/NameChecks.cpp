// Names of templates and sprites that content gives and the code looks up.
#include "engine/physics/Layers.h"
#include "game/core/ContentLoader.h"
#include "game/core/conformance/ConformanceChecks.h"
#include "game/player/PlayerLayers.h"
#include "game/player/weapons/CombatContent.h"

#include <algorithm>
#include <array>

namespace horde::conformance {

using engine::data::Json;
using engine::data::Template;

namespace {

// Pickups and their live items come from the sections' library, then the weapons'.
const Template* FindItemTemplate(const GameContent& game, std::string_view name) {
    if (const Template* t = game.templates ? game.templates->Find(name) : nullptr) {
        return t;
    }
    return game.combat && game.combat->loaded ? game.combat->library().Find(name) : nullptr;
}

bool IsCollider(std::string_view type) {
    return type == "BoxCollider" || type == "SphereCollider" || type == "CapsuleCollider" ||
           type == "MeshCollider";
}

// The loot detector takes the object of the collider its ray hits: the pickup's root needs one,
// on a layer the crosshair looks through.
std::string CrosshairProblem(const Template& pickup) {
    const auto& root = pickup.root();
    if (std::none_of(root.components.begin(), root.components.end(),
                     [](const auto& c) { return IsCollider(c.type) && c.enabled; })) {
        return "has no collider on its root, so the crosshair cannot find it";
    }
    if (root.layer && !engine::InMask(kCrosshairMask, *root.layer)) {
        return "is on layer " + std::to_string(*root.layer) + ", which the crosshair looks through";
    }
    return {};
}

// Each entry of an item file, with its JSON path ("/3").
template <class F> void ForEachEntry(const CheckedContent::JsonFile& f, F fn) {
    if (!f.json.is_array()) {
        return;
    }
    for (size_t i = 0; i < f.json.size(); ++i) {
        if (f.json[i].is_object()) {
            fn(f.json[i], "/" + std::to_string(i));
        }
    }
}

std::string StringAt(const Json& entry, const char* field) {
    auto it = entry.find(field);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool IsItemFile(const CheckedContent::JsonFile& f) {
    for (const char* stem : {"weapons.json", "activables.json", "perks.json"}) {
        if (f.file.size() >= std::string_view(stem).size() &&
            f.file.compare(f.file.size() - std::string_view(stem).size(), std::string::npos, stem) == 0) {
            return true;
        }
    }
    return false;
}

// The template libraries whose nodes may name sprites.
std::vector<const engine::data::TemplateLibrary*> Libraries(const CheckedContent& content) {
    std::vector<const engine::data::TemplateLibrary*> out;
    if (content.game.templates) {
        out.push_back(content.game.templates.get());
    }
    if (content.game.combat && content.game.combat->loaded) {
        out.push_back(&content.game.combat->library());
    }
    if (content.ui) {
        out.push_back(content.ui.get());
    }
    return out;
}

} // namespace

void CheckTemplateNames(const CheckedContent& content, LoadErrors& errors) {
    const GameContent& game = content.game;
    if (!game.templates) {
        return;
    }
    // The end-of-wave chest.
    const std::string& chest = game.core.endWaveChestTemplate;
    if (!game.sections.empty() && !chest.empty()) {
        const Template* t = game.templates->Find(chest);
        if (t == nullptr || !RootHas(*t, "Chest")) {
            errors.push_back({content.File("core.json"), "/endWaveChestTemplate",
                              (t == nullptr ? "no template " : "template ") + Quoted(chest) +
                                  (t == nullptr ? "" : " has no Chest on its root") +
                                  "; the reward chests of every wave end are built from it"});
        }
    }
    // Every item's pickup, and what the pickup turns into.
    for (const CheckedContent::JsonFile& f : content.items) {
        if (!IsItemFile(f)) {
            continue;
        }
        ForEachEntry(f, [&](const Json& entry, const std::string& path) {
            const std::string pickup = StringAt(entry, "lootObject");
            if (pickup.empty()) {
                errors.push_back({f.file, path + "/lootObject",
                                  "the item names no pickup template; chests cannot offer it"});
                return;
            }
            const Template* t = game.templates->Find(pickup);
            if (t == nullptr || !RootHas(*t, "LootObject")) {
                errors.push_back(
                    {f.file, path + "/lootObject",
                     (t == nullptr ? "no template " + Quoted(pickup)
                                   : "template " + Quoted(pickup) + " has no LootObject on its root") +
                         "; chests show the item through it"});
            } else if (const std::string problem = CrosshairProblem(*t); !problem.empty()) {
                errors.push_back(
                    {t->file(), "/root/components", "the pickup " + Quoted(pickup) + " " + problem});
            }
        });
    }
    for (const std::string& id : game.templates->Ids()) {
        const Template* t = game.templates->Find(id);
        ForEachComponent(*t, [&](const engine::data::NodeDef&, const engine::data::ComponentDef& c,
                                 const std::string& path) {
            if (c.type != "LootObject") {
                return;
            }
            const std::string item = StringField(c, "itemTemplate");
            if (!item.empty() && FindItemTemplate(game, item) == nullptr) {
                errors.push_back({t->file(), path + "/fields/itemTemplate",
                                  "no template " + Quoted(item) + " for the item this pickup gives"});
            }
        });
    }
    // Rarity effects shown on pickups.
    for (const CheckedContent::JsonFile& f : content.items) {
        if (IsItemFile(f)) {
            continue;
        }
        ForEachEntry(f, [&](const Json& entry, const std::string& path) {
            const std::string fx = StringAt(entry, "pickupVFX");
            if (!fx.empty() && FindItemTemplate(game, fx) == nullptr) {
                errors.push_back({f.file, path + "/pickupVFX",
                                  "no template " + Quoted(fx) + " for the rarity's pickup effect"});
            }
        });
    }
}

void CheckSprites(const CheckedContent& content, LoadErrors& errors) {
    if (!content.sprites) {
        return;
    }
    auto check = [&](const std::string& name, const std::string& file, const std::string& path) {
        if (!name.empty() && content.sprites->find(name) == content.sprites->end()) {
            errors.push_back({file, path, "no sprite " + Quoted(name) + " (sprites/" + name + ".png)"});
        }
    };
    // Component fields whose sprite something draws (the weapon's body on the HUD's weapon panel;
    // the attachments' sprites are shown nowhere).
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kFields{
        {{"Image", "sprite"}, {"Weapon", "spriteBody"}, {"WeaponManual", "spriteBody"}}};
    for (const engine::data::TemplateLibrary* library : Libraries(content)) {
        for (const std::string& id : library->Ids()) {
            const Template* t = library->Find(id);
            ForEachComponent(*t, [&](const engine::data::NodeDef&, const engine::data::ComponentDef& c,
                                     const std::string& path) {
                for (const auto& [type, field] : kFields) {
                    if (c.type == type) {
                        check(StringField(c, field), t->file(), path + "/fields/" + std::string(field));
                    }
                }
            });
        }
    }
    for (const CheckedContent::JsonFile& f : content.items) {
        ForEachEntry(f, [&](const Json& entry, const std::string& path) {
            check(StringAt(entry, "icon"), f.file, path + "/icon");
            check(StringAt(entry, "lootBackground"), f.file, path + "/lootBackground");
        });
    }
    for (const auto& [name, goal] : content.game.goals) {
        check(goal->goalIcon, content.File("goals/" + name + ".json"), "/goalIcon");
    }
}

void CheckTextures(const CheckedContent& content, LoadErrors& errors) {
    if (!content.textures) {
        return;
    }
    const AmbiancesDef& def = content.game.ambiances;
    const std::string file = content.File("ambiances.json");
    auto check = [&](const std::string& name, const std::string& path) {
        if (!name.empty() && content.textures->find(name) == content.textures->end()) {
            errors.push_back({file, path, "no texture " + Quoted(name) + " (textures/" + name + ".png)"});
        }
    };
    for (size_t i = 0; i < def.specialsMatRef.size(); ++i) {
        check(def.specialsMatRef[i].materialRef.texture,
              "/specialsMatRef/" + std::to_string(i) + "/materialRef/texture");
    }
    auto colours = [&](const AmbianceDef& a, const std::string& at) {
        for (size_t k = 0; k < a.specialColors.size(); ++k) {
            check(a.specialColors[k].texture, at + "/specialColors/" + std::to_string(k) + "/texture");
        }
    };
    for (size_t i = 0; i < def.ambiances.size(); ++i) {
        const std::string at = "/ambiances/" + std::to_string(i);
        colours(def.ambiances[i], at);
        for (size_t f = 0; f < def.ambiances[i].fireAmbiance.size(); ++f) {
            colours(def.ambiances[i].fireAmbiance[f], at + "/fireAmbiance/" + std::to_string(f));
        }
    }
}

} // namespace horde::conformance
