#include "game/meta/MetaContent.h"

#include "engine/log/Log.h"

namespace horde {

namespace {

template <class T> void LoadFile(const std::string& path, T& out, engine::data::LoadErrors& errors) {
    // When no JSON comes back, `out` is not touched and keeps its member defaults.
    if (auto json = engine::data::ReadJsonFile(path, errors)) {
        engine::data::LoadInto(*json, out, path, errors);
    }
}

} // namespace

int SanitizeMetaDef(MetaDef& def, const std::string& file) {
    int warnings = 0;
    for (size_t i = 0; i < def.playerSkins.size(); ++i) {
        PlayerSkinDef& skin = def.playerSkins[i];
        // An unnamed skin is reported by its index, such as #2 for the third entry. It stays in
        // the list, and one that also has a negative cost counts as two warnings.
        const std::string name = skin.name.empty() ? "#" + std::to_string(i) : skin.name;
        if (skin.name.empty()) {
            ++warnings;
            engine::Log::Warning(file + ": skin " + name + " has no name: it cannot be saved as owned");
        }
        if (skin.purchaseCost < 0) {
            ++warnings;
            engine::Log::Warning(file + ": skin " + name + " has a negative cost: 0 is used instead");
            skin.purchaseCost = 0;
        }
    }
    return warnings;
}

void LoadMetaContentInto(const std::string& contentDir, MetaContent& content,
                         engine::data::LoadErrors& errors) {
    const std::string dir = contentDir + "/meta/";
    LoadFile(dir + "meta.json", content.meta, errors);
    LoadFile(dir + "upgrades.json", content.upgrades, errors);
    LoadFile(dir + "abtests.json", content.abTests, errors);
    SanitizeMetaDef(content.meta, dir + "meta.json");
    SanitizeUpgradableDef(content.upgrades, dir + "upgrades.json");
}

std::unique_ptr<MetaContent> LoadMetaContent(const std::string& contentDir,
                                             engine::data::LoadErrors& errors) {
    auto content = std::make_unique<MetaContent>();
    LoadMetaContentInto(contentDir, *content, errors);
    return content;
}

} // namespace horde
