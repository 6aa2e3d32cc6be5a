#include "game/meta/upgrades/UpgradeReaders.h"

#include "engine/data/Template.h"
#include "game/meta/upgrades/UpgradableDef.h"

#include <algorithm>

namespace horde {

namespace {

using engine::data::NodeDef;

// The fields of a component type that name an upgrade.
const char* UpgradeField(const std::string& componentType) {
    if (componentType == "UpgradableActiveAtLevel") {
        return "type";
    }
    if (componentType == "ShootingRange") {
        return "targetHpUpgrade";
    }
    return nullptr;
}

void Walk(const NodeDef& node, const std::string& file, const std::string& path,
          std::vector<UpgradeReader>& out) {
    for (size_t i = 0; i < node.components.size(); ++i) {
        const auto& c = node.components[i];
        const char* field = UpgradeField(c.type);
        if (field == nullptr || !c.fields.is_object()) {
            continue;
        }
        auto it = c.fields.find(field);
        if (it != c.fields.end() && it->is_string() && !it->get<std::string>().empty()) {
            out.push_back({it->get<std::string>(), file,
                           path + "/components/" + std::to_string(i) + "/fields/" + field});
        }
    }
    for (size_t i = 0; i < node.children.size(); ++i) {
        Walk(node.children[i], file, path + "/children/" + std::to_string(i), out);
    }
}

} // namespace

std::vector<UpgradeReader> TemplateUpgradeReaders(const engine::data::TemplateLibrary& library) {
    std::vector<UpgradeReader> out;
    for (const std::string& id : library.Ids()) {
        if (const engine::data::Template* t = library.Find(id)) {
            Walk(t->root(), t->file(), "/root", out);
        }
    }
    return out;
}

engine::data::LoadErrors CheckUpgradeReaders(const UpgradableDef& def, const std::string& upgradesFile,
                                             const std::vector<UpgradeReader>& readers) {
    engine::data::LoadErrors errors;
    auto read = [&](const std::string& id) {
        return std::any_of(kCodeUpgradeReaders.begin(), kCodeUpgradeReaders.end(),
                           [&](const char* c) { return id == c; }) ||
               std::any_of(readers.begin(), readers.end(),
                           [&](const UpgradeReader& r) { return r.id == id; });
    };
    for (size_t i = 0; i < def.upgradableList.size(); ++i) {
        const std::string& id = def.upgradableList[i].typeId;
        if (!id.empty() && !read(id)) {
            errors.push_back(
                {upgradesFile, "/upgradableList/" + std::to_string(i) + "/typeId",
                 "upgrade \"" + id + "\" has no reader in the game: buying it would change nothing"});
        }
    }
    for (const UpgradeReader& r : readers) {
        const bool known = std::any_of(def.upgradableList.begin(), def.upgradableList.end(),
                                       [&](const UpgradableSimpleFloat& u) { return u.typeId == r.id; });
        if (!known) {
            errors.push_back(
                {r.file, r.path,
                 "reads the upgrade \"" + r.id + "\", which " + upgradesFile + " does not define"});
        }
    }
    return errors;
}

} // namespace horde
